#include "engine/pretend_file_system.h"

#include <string_view>

#include "engine/rename_preview.h"

namespace {

RenameResult failed(RenameFailure failure) {
    return {failure, std::string()};
}

// The folder itself, without the separator that ends it: the name an earlier row may have taken.
ByteText folderEntry(const ByteText& folder) {
    return folder.size() > 1 ? ByteText(folder.view().substr(0, folder.size() - 1)) : ByteText();
}

}  // namespace

PretendFileSystem::PretendFileSystem(PathFacts& facts, PathOfMark pathOfMark)
    : facts_(facts), pathOfMark_(std::move(pathOfMark)) {}

void PretendFileSystem::clear() {
    marks_.clear();
    takenBy_ = -1;
    haveLast_ = false;
}

std::size_t PretendFileSystem::bytes() const {
    // A node holds the link, the hash and the mark; the table one pointer a bucket.
    return marks_.size() * (sizeof(void*) + sizeof(std::size_t) * 2 + sizeof(Mark)) +
           marks_.bucket_count() * sizeof(void*);
}

const PretendFileSystem::Mark* PretendFileSystem::markOf(const ByteText& path,
                                                         std::size_t hash) const {
    const auto range = marks_.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
        if (pathOfMark_(it->second.row, it->second.taken) == path) return &it->second;
    }
    return nullptr;
}

void PretendFileSystem::setMark(const ByteText& path, Mark mark) {
    const std::size_t hash = std::hash<std::string_view>()(path.view());
    if (const Mark* found = markOf(path, hash)) {
        *const_cast<Mark*>(found) = mark;
        return;
    }
    marks_.emplace(hash, mark);
}

PretendFileSystem::Seen PretendFileSystem::seen(const ByteText& path, int32_t* row) const {
    if (marks_.empty() || path.empty()) return Seen::Unknown;
    const Mark* mark = markOf(path, std::hash<std::string_view>()(path.view()));
    if (!mark) return Seen::Unknown;
    if (row) *row = mark->row;
    return mark->taken ? Seen::Taken : Seen::Freed;
}

FolderFacts PretendFileSystem::folderOf(const ByteText& path) {
    const ByteText folder = folderPart(path, facts_.folderSeparator());
    // A file an earlier row moved to the folder's own path, or away from it.
    switch (seen(folderEntry(folder))) {
        case Seen::Taken:
            return FolderFacts{FolderFacts::State::NotFolder};
        case Seen::Freed:
            return FolderFacts{FolderFacts::State::Missing};
        case Seen::Unknown:
            break;
    }
    if (!haveLast_ || folder != lastFolder_) {
        lastFacts_ = facts_.folder(folder);
        lastFolder_ = folder;
        haveLast_ = true;
    }
    return lastFacts_;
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

    const auto entryOf = [this](const ByteText& path) {
        EntryFacts facts;
        switch (seen(path)) {
            case Seen::Taken:
                facts.exists = true;
                facts.owned = true;
                return facts;
            case Seen::Freed:
                return facts;
            case Seen::Unknown:
                return facts_.entry(path);
        }
        return facts;
    };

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
    const FolderFacts newFolder = folderOf(newPath);
    if (newFolder.state == FolderFacts::State::NoAccess) {
        return failed(RenameFailure::NoPermission);
    }
    const EntryFacts oldEntry = entryOf(oldPath);
    if (newFolder.state != FolderFacts::State::Folder) {
        // The OS answers "no such entry" for both; the batch tells them apart by the old one.
        return failed(oldEntry.exists ? RenameFailure::FolderMissing
                                      : RenameFailure::SourceMissing);
    }
    if (oldFolder.mount != newFolder.mount) return failed(RenameFailure::OtherFileSystem);
    if (!oldEntry.exists) return failed(RenameFailure::SourceMissing);

    int32_t taker = -1;
    const Seen target = seen(newPath, &taker);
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

    setMark(oldPath, Mark{row, false});
    setMark(newPath, Mark{row, true});
    return RenameResult();
}
