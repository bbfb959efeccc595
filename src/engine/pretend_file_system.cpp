#include "engine/pretend_file_system.h"

#include <algorithm>

#include "engine/rename_preview.h"

namespace {

RenameResult failed(RenameFailure failure) {
    return {failure, std::string()};
}

// The path up to and including its last separator; empty for a bare name.
std::string_view folderOf(std::string_view path, char separator) {
    const std::size_t last = path.rfind(separator);
    return last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
}

}  // namespace

PretendFileSystem::PretendFileSystem(PathFacts& facts, PathOfMark pathOfMark, int32_t rows)
    : facts_(facts), pathOfMark_(std::move(pathOfMark)), separator_(facts.folderSeparator()) {
    std::size_t capacity = 16;
    while (capacity < std::size_t(std::max(rows, 0)) * 4) capacity *= 2;
    slots_.assign(capacity, Slot{0, -1});
}

std::size_t PretendFileSystem::bytes() const {
    return slots_.capacity() * sizeof(Slot) + folders_.size() * 128;
}

FolderFacts PretendFileSystem::folderFacts(std::string_view folder) {
    // A row's two folders are mostly the last row's two.
    for (const Recent& recent : recent_) {
        if (recent.used && recent.folder == folder) return recent.facts;
    }
    Recent& recent = recent_[nextRecent_];
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
    recent.folder.assign(folder);
    recent.used = true;
    const auto found = folders_.find(recent.folder);
    if (found != folders_.end()) {
        recent.facts = found->second;
        return recent.facts;
    }
    // A list over very many folders asks again rather than keep them all.
    if (folders_.size() >= 4096) folders_.clear();
    recent.facts = facts_.folder(ByteText(folder));
    folders_.emplace(recent.folder, recent.facts);
    return recent.facts;
}

PretendFileSystem::Place PretendFileSystem::placeOf(std::string_view path) {
    Place place;
    const std::string_view folder = ::folderOf(path, separator_);
    const FolderFacts facts = folderFacts(folder);
    if (facts.state != FolderFacts::State::Folder) return place;
    place.device = facts.device;
    place.inode = facts.inode;
    place.name = path.substr(folder.size());
    place.known = true;
    return place;
}

uint64_t PretendFileSystem::hashOf(const Place& place) {
    uint64_t hash = std::hash<std::string_view>()(place.name);
    hash ^= place.inode + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    hash ^= place.device + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    // Spread the bits, so that both the index and the fingerprint depend on all of them.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return hash;
}

PretendFileSystem::Slot& PretendFileSystem::slotOf(const Place& place) {
    const uint64_t hash = hashOf(place);
    const uint32_t fingerprint = static_cast<uint32_t>(hash >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.mark < 0) return slot;
        if (slot.fingerprint != fingerprint) continue;
        // The same fingerprint: the row says whether it is the same entry.
        const ByteText path = pathOfMark_(slot.mark >> 1, (slot.mark & 1) != 0);
        if (placeOf(path.view()) == place) return slot;
    }
}

void PretendFileSystem::setMark(const Place& place, Mark mark) {
    if (!place.known) return;
    Slot& slot = slotOf(place);
    if (slot.mark < 0) {
        // Never more than half full: a list longer than announced gets no more marks.
        if ((marks_ + 1) * 2 > slots_.size()) return;
        ++marks_;
        slot.fingerprint = static_cast<uint32_t>(hashOf(place) >> 32);
    }
    slot.mark = mark.row * 2 + (mark.taken ? 1 : 0);
}

PretendFileSystem::Seen PretendFileSystem::seen(const Place& place, int32_t* row) {
    if (marks_ == 0 || !place.known) return Seen::Unknown;
    const Slot& slot = slotOf(place);
    if (slot.mark < 0) return Seen::Unknown;
    if (row) *row = slot.mark >> 1;
    return (slot.mark & 1) ? Seen::Taken : Seen::Freed;
}

FolderFacts PretendFileSystem::folderOf(const ByteText& path) {
    const std::string_view folder = ::folderOf(path.view(), separator_);
    // A file an earlier row moved to the folder's own path, or away from it.
    if (marks_ != 0 && folder.size() > 1) {
        switch (seen(placeOf(folder.substr(0, folder.size() - 1)))) {
            case Seen::Taken:
                return FolderFacts{FolderFacts::State::NotFolder};
            case Seen::Freed:
                return FolderFacts{FolderFacts::State::Missing};
            case Seen::Unknown:
                break;
        }
    }
    return folderFacts(folder);
}

// The checks come in the order the kernel meets them, so that a row with several faults gets
// the reason the real rename reports: the paths, the old folder, the new folder, the mount, the
// entry, its new name, the target, and last the permission to change the two folders.
RenameResult PretendFileSystem::rename(const ByteText& oldPath, const ByteText& newPath,
                                       int32_t row) {
    takenBy_ = -1;
    if (!facts_.exactPath(oldPath) || !facts_.exactPath(newPath)) {
        return failed(RenameFailure::InvalidName);
    }
    if (facts_.pathTooLong(oldPath) || facts_.pathTooLong(newPath)) {
        return failed(RenameFailure::NameTooLong);
    }

    const FolderFacts oldFolder = folderOf(oldPath);
    switch (oldFolder.state) {
        case FolderFacts::State::Folder:
            break;
        case FolderFacts::State::NoAccess:
            return failed(RenameFailure::NoPermission);
        case FolderFacts::State::Missing:
        case FolderFacts::State::NotFolder:
            return failed(RenameFailure::SourceMissing);
    }
    const Place oldPlace = placeOf(oldPath.view());
    EntryFacts oldEntry;
    switch (seen(oldPlace)) {
        case Seen::Taken:
            oldEntry.exists = true;
            oldEntry.owned = true;
            break;
        case Seen::Freed:
            break;
        case Seen::Unknown:
            oldEntry = facts_.entry(oldPath);
            break;
    }

    const FolderFacts newFolder = folderOf(newPath);
    if (newFolder.state == FolderFacts::State::NoAccess) {
        return failed(RenameFailure::NoPermission);
    }
    if (newFolder.state != FolderFacts::State::Folder) return failed(RenameFailure::FolderMissing);
    if (facts_.routeThroughLink(oldPath, newPath)) {
        return failed(RenameFailure::PathThroughLink);
    }
    if (oldFolder.mount != newFolder.mount) return failed(RenameFailure::OtherFileSystem);
    if (!oldEntry.exists) return failed(RenameFailure::SourceMissing);

    const Place newPlace = placeOf(newPath.view());
    int32_t taker = -1;
    const Seen target = seen(newPlace, &taker);
    if (target == Seen::Taken) {
        takenBy_ = taker;
        return failed(RenameFailure::TargetExists);
    }
    if (target == Seen::Unknown) {
        const EntryFacts newEntry = facts_.entry(newPath);
        if (newEntry.nameTooLong) return failed(RenameFailure::NameTooLong);
        if (newEntry.exists &&
            !(seen(oldPlace) == Seen::Unknown && facts_.caseOnly(oldPath, newPath))) {
            return failed(RenameFailure::TargetExists);
        }
    }
    if (!oldFolder.writable || !newFolder.writable) return failed(RenameFailure::NoPermission);
    if (oldFolder.sticky && !oldFolder.owned && !oldEntry.owned) {
        return failed(RenameFailure::NoPermission);
    }

    setMark(oldPlace, Mark{row, false});
    setMark(newPlace, Mark{row, true});
    return RenameResult();
}
