#include "engine/pretend_file_system.h"

#include <algorithm>

#include "engine/path_text.h"
#include "engine/rename_preview.h"

namespace {

RenameResult failed(RenameFailure failure) {
    RenameResult result;
    result.failure = failure;
    return result;
}

FolderFacts folderIn(FolderFacts::State state) {
    FolderFacts facts;
    facts.state = state;
    return facts;
}

bool ascii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

PretendFileSystem::PretendFileSystem(PathFacts& facts, PathOfMark pathOfMark, int32_t rows)
    : facts_(facts), pathOfMark_(std::move(pathOfMark)), separator_(facts.folderSeparator()) {
    std::size_t capacity = 16;
    while (capacity < std::size_t(std::max(rows, 0)) * 4) capacity *= 2;
    // Zeroed memory from calloc is not touched before a slot is: a table for a million rows
    // costs its pages as the dry run fills them, not all at once when it starts.
    slots_.reset(static_cast<Slot*>(std::calloc(capacity, sizeof(Slot))));
    slotCount_ = slots_ ? capacity : 0;
}

std::size_t PretendFileSystem::bytes() const {
    return slotCount_ * sizeof(Slot) + folders_.size() * 128;
}

FolderFacts PretendFileSystem::knownFolder(std::string_view folder) {
    const auto found = folders_.find(std::string(folder));
    if (found != folders_.end()) return found->second;
    // A list over very many folders asks again rather than keep them all.
    if (folders_.size() >= 4096) folders_.clear();
    const FolderFacts facts = facts_.folder(ByteText(folder));
    folders_.emplace(std::string(folder), facts);
    return facts;
}

PretendFileSystem::Recent& PretendFileSystem::recentFolder(std::string_view folder) {
    // A row's two folders are mostly the last row's two.
    for (Recent& recent : recent_) {
        if (recent.used && recent.folder == folder) return recent;
    }
    Recent& recent = recent_[nextRecent_];
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
    recent = Recent();
    recent.folder.assign(folder);
    recent.used = true;
    recent.facts = knownFolder(folder);
    return recent;
}

FolderFacts PretendFileSystem::folderFacts(std::string_view folder) {
    return recentFolder(folder).facts;
}

PretendFileSystem::Place PretendFileSystem::placeOf(std::string_view path, bool recent) {
    Place place;
    const std::string_view folder = ::folderOf(path, separator_);
    const FolderFacts facts = recent ? folderFacts(folder) : knownFolder(folder);
    if (facts.state != FolderFacts::State::Folder) return place;
    place.device = facts.device;
    place.inode = facts.inode;
    place.name = comparedName(path.substr(folder.size()), facts);
    place.known = true;
    return place;
}

std::string_view PretendFileSystem::comparedName(std::string_view name, const FolderFacts& facts) {
    if (!facts.foldsCase && !facts.names.normalizes) return name;
    std::string& folded = folded_[nextFolded_];
    nextFolded_ = (nextFolded_ + 1) % folded_.size();
    folded = facts.names.normalizes ? facts_.normalized(name) : std::string(name);
    if (facts.foldsCase) folded = facts_.foldCase(folded);
    return folded;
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
    const std::size_t mask = slotCount_ - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_.get()[i];
        if (slot.mark == 0) return slot;
        if (slot.fingerprint != fingerprint) continue;
        // The same fingerprint: the row says whether it is the same entry.
        const ByteText path = pathOfMark_(rowOf(slot), (slot.mark & 1) != 0);
        if (placeOf(path.view(), false) == place) return slot;
    }
}

void PretendFileSystem::setMark(Slot& slot, const Place& place, Mark mark) {
    if (!place.known) return;
    if (slot.mark == 0) {
        // Never more than half full: a list longer than announced gets no more marks.
        if ((marks_ + 1) * 2 > slotCount_) return;
        ++marks_;
        slot.fingerprint = static_cast<uint32_t>(hashOf(place) >> 32);
    }
    slot.mark = static_cast<uint32_t>(mark.row) * 2 + (mark.taken ? 1 : 0) + 2;
    for (Recent& recent : recent_) {
        if (recent.entryValid && recent.entryDevice == place.device &&
            recent.entryInode == place.inode && recent.entryName == place.name) {
            recent.entryValid = false;
        }
    }
}

PretendFileSystem::Seen PretendFileSystem::seenIn(const Slot& slot, int32_t* row) {
    if (slot.mark == 0) return Seen::Unknown;
    if (row) *row = rowOf(slot);
    return (slot.mark & 1) ? Seen::Taken : Seen::Freed;
}

PretendFileSystem::Seen PretendFileSystem::seen(const Place& place, int32_t* row) {
    if (marks_ == 0 || !place.known) return Seen::Unknown;
    return seenIn(slotOf(place), row);
}

FolderFacts PretendFileSystem::folderOf(const ByteText& path) {
    const std::string_view folder = ::folderOf(path.view(), separator_);
    Recent& recent = recentFolder(folder);
    // A file an earlier row moved to the folder's own path, or away from it.
    if (marks_ != 0 && folder.size() > 1) {
        if (!recent.entryValid) {
            const std::string_view entry = folder.substr(0, folder.size() - 1);
            const std::string_view parent = ::folderOf(entry, separator_);
            const FolderFacts above = knownFolder(parent);
            Place place;
            if (above.state == FolderFacts::State::Folder) {
                place.device = above.device;
                place.inode = above.inode;
                place.name = comparedName(entry.substr(parent.size()), above);
                place.known = true;
            }
            recent.entrySeen = seen(place);
            recent.entryDevice = place.device;
            recent.entryInode = place.inode;
            recent.entryName.assign(place.name);
            recent.entryValid = place.known;
        }
        switch (recent.entrySeen) {
            case Seen::Taken:
                return folderIn(FolderFacts::State::NotFolder);
            case Seen::Freed:
                return folderIn(FolderFacts::State::Missing);
            case Seen::Unknown:
                break;
        }
    }
    return recent.facts;
}

NameVerdict PretendFileSystem::nameVerdict(const ByteText& newPath, const NameRules& rules) {
    const std::string_view path = newPath.view();
    const std::string_view name = path.substr(::folderOf(path, separator_).size());
    if (ascii(name)) return checkName(name, rules);
    // A character of the program's code page is at most one and a half times as long in UTF-8:
    // a short name needs no conversion where only the length in bytes counts.
    if (!rules.windowsNames() && rules.unit == NameRules::Unit::Bytes &&
        name.size() + name.size() / 2 <= rules.longest) {
        return NameVerdict();
    }
    return checkName(facts_.osName(name), rules);
}

// The checks come in the order the kernel meets them, so that a row with several faults gets
// the reason the real rename reports: the paths, the old folder, the new folder, the mount, the
// entry, its new name, the target, and last the permission to change the two folders.
RenameResult PretendFileSystem::rename(const ByteText& oldPath, const ByteText& newPath,
                                       int32_t row, ListedAs listed) {
    takenBy_ = -1;
    if (!facts_.exactPath(oldPath) || !facts_.exactPath(newPath)) {
        return failed(RenameFailure::InvalidName);
    }
    if (facts_.pathTooLong(oldPath) || facts_.pathTooLong(newPath)) {
        return failed(RenameFailure::NameTooLong);
    }
    if (facts_.rootMoved(oldPath, newPath)) return failed(RenameFailure::RootMoved);

    const FolderFacts oldFolder = folderOf(oldPath);
    switch (oldFolder.state) {
        case FolderFacts::State::Folder:
            break;
        case FolderFacts::State::NoAccess:
            return failed(RenameFailure::NoPermission);
        case FolderFacts::State::NameTooLong:
            return failed(RenameFailure::NameTooLong);
        case FolderFacts::State::Missing:
        case FolderFacts::State::NotFolder:
            return failed(RenameFailure::SourceMissing);
    }
    const Place oldPlace = placeOf(oldPath.view());
    Slot* oldSlot = oldPlace.known ? &slotOf(oldPlace) : nullptr;
    EntryFacts oldEntry;
    switch (oldSlot ? seenIn(*oldSlot) : Seen::Unknown) {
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
    if (newFolder.state == FolderFacts::State::NameTooLong) {
        return failed(RenameFailure::NameTooLong);
    }
    if (newFolder.state != FolderFacts::State::Folder) return failed(RenameFailure::FolderMissing);
    if (facts_.routeThroughLink(oldPath, newPath)) {
        return failed(RenameFailure::PathThroughLink);
    }
    // The renamer looks at the entry before the rename itself, which meets the mount first.
    if (oldEntry.exists && (oldEntry.notFile || !stillAsListed(listed, oldEntry.link))) {
        return failed(RenameFailure::NotListedFile);
    }
    // The new name against its folder's rules, before the rename is tried: the renamer
    // refuses such a name there too.
    const NameVerdict verdict = nameVerdict(newPath, newFolder.names);
    if (verdict.failure != RenameFailure::None) {
        RenameResult result = failed(verdict.failure);
        result.character = verdict.character;
        return result;
    }
    if (oldFolder.mount != newFolder.mount) return failed(RenameFailure::OtherFileSystem);
    if (!oldEntry.exists) return failed(RenameFailure::SourceMissing);

    const Place newPlace = placeOf(newPath.view());
    Slot* newSlot = newPlace.known ? &slotOf(newPlace) : nullptr;
    int32_t taker = -1;
    const Seen target = newSlot ? seenIn(*newSlot, &taker) : Seen::Unknown;
    if (target == Seen::Taken) {
        takenBy_ = taker;
        return failed(RenameFailure::TargetExists);
    }
    if (target == Seen::Unknown) {
        const EntryFacts newEntry = facts_.entry(newPath);
        if (newEntry.exists &&
            !(seen(oldPlace) == Seen::Unknown && facts_.caseOnly(oldPath, newPath))) {
            return failed(RenameFailure::TargetExists);
        }
    }
    if (!oldFolder.writable || !newFolder.writable) return failed(RenameFailure::NoPermission);
    if (oldFolder.sticky && !oldFolder.owned && !oldEntry.owned) {
        return failed(RenameFailure::NoPermission);
    }

    if (oldSlot) setMark(*oldSlot, oldPlace, Mark{row, false});
    // Both were free and probed to the same empty slot: the new one looks again.
    if (newSlot && newSlot == oldSlot) newSlot = &slotOf(newPlace);
    if (newSlot) setMark(*newSlot, newPlace, Mark{row, true});
    return RenameResult();
}
