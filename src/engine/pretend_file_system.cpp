#include "engine/pretend_file_system.h"

#include "engine/rename_preview.h"

namespace {

RenameResult failed(RenameFailure failure) {
    return {failure, std::string()};
}

// The folder itself, without the separator that ends it: the path an earlier row may have taken.
ByteText folderEntry(const ByteText& folder) {
    return folder.size() > 1 ? ByteText(folder.view().substr(0, folder.size() - 1)) : ByteText();
}

}  // namespace

PretendFileSystem::PretendFileSystem(PathFacts& facts, PathOfMark pathOfMark)
    : facts_(facts), pathOfMark_(std::move(pathOfMark)), separator_(facts.folderSeparator()) {}

std::size_t PretendFileSystem::bytes() const {
    // A node holds the link, the hash and the mark; the table one pointer a bucket.
    return marks_.size() * (sizeof(void*) + sizeof(std::size_t) * 2 + sizeof(Mark)) +
           marks_.bucket_count() * sizeof(void*);
}

FolderFacts PretendFileSystem::folderFacts(const ByteText& folder) {
    if (!haveLast_ || folder != lastFolder_) {
        lastFacts_ = facts_.folder(folder);
        lastFolder_ = folder;
        haveLast_ = true;
    }
    return lastFacts_;
}

PretendFileSystem::Place PretendFileSystem::placeOf(const ByteText& path) {
    Place place;
    const ByteText folder = folderPart(path, separator_);
    const FolderFacts facts = folderFacts(folder);
    if (facts.state != FolderFacts::State::Folder) return place;
    place.device = facts.device;
    place.inode = facts.inode;
    place.name = path.view().substr(folder.size());
    place.known = true;
    return place;
}

std::size_t PretendFileSystem::hashOf(const Place& place) {
    std::size_t hash = std::hash<std::string_view>()(place.name);
    hash ^= std::hash<uint64_t>()(place.inode) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    hash ^= std::hash<uint64_t>()(place.device) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

PretendFileSystem::Mark* PretendFileSystem::markOf(const Place& place) {
    const auto range = marks_.equal_range(hashOf(place));
    for (auto it = range.first; it != range.second; ++it) {
        const ByteText path = pathOfMark_(it->second.row, it->second.taken);
        if (placeOf(path) == place) return &it->second;
    }
    return nullptr;
}

void PretendFileSystem::setMark(const Place& place, Mark mark) {
    if (Mark* found = markOf(place)) {
        *found = mark;
        return;
    }
    marks_.emplace(hashOf(place), mark);
}

PretendFileSystem::Seen PretendFileSystem::seen(const Place& place, int32_t* row) {
    if (marks_.empty() || !place.known) return Seen::Unknown;
    const Mark* mark = markOf(place);
    if (!mark) return Seen::Unknown;
    if (row) *row = mark->row;
    return mark->taken ? Seen::Taken : Seen::Freed;
}

FolderFacts PretendFileSystem::folderOf(const ByteText& path) {
    const ByteText folder = folderPart(path, separator_);
    // A file an earlier row moved to the folder's own path, or away from it.
    if (!marks_.empty() && !folder.empty()) {
        const ByteText entry = folderEntry(folder);
        switch (seen(placeOf(entry))) {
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
    const Place oldPlace = placeOf(oldPath);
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
    if (newFolder.state != FolderFacts::State::Folder) {
        // The OS answers "no such entry" for both; the batch tells them apart by the old one.
        return failed(oldEntry.exists ? RenameFailure::FolderMissing
                                      : RenameFailure::SourceMissing);
    }
    if (oldFolder.mount != newFolder.mount) return failed(RenameFailure::OtherFileSystem);
    if (!oldEntry.exists) return failed(RenameFailure::SourceMissing);

    const Place newPlace = placeOf(newPath);
    int32_t taker = -1;
    const Seen target = seen(newPlace, &taker);
    if (target == Seen::Taken) {
        takenBy_ = taker;
        return failed(RenameFailure::TargetExists);
    }
    if (target == Seen::Unknown) {
        const EntryFacts newEntry = facts_.entry(newPath);
        if (newEntry.nameTooLong) return failed(RenameFailure::NameTooLong);
        if (newEntry.exists) return failed(RenameFailure::TargetExists);
    }
    if (!oldFolder.writable || !newFolder.writable) return failed(RenameFailure::NoPermission);
    if (oldFolder.sticky && !oldFolder.owned && !oldEntry.owned) {
        return failed(RenameFailure::NoPermission);
    }

    setMark(oldPlace, Mark{row, false});
    setMark(newPlace, Mark{row, true});
    return RenameResult();
}
