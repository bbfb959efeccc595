#pragma once

#include <cstdint>
#include <string>

// Why the file system refused a rename.
enum class RenameFailure : uint8_t {
    None,             // the rename took place
    TargetExists,     // an entry already has the new path
    FolderMissing,    // the new path's folder does not exist
    NoPermission,     // the folder or the entry may not be changed
    OtherFileSystem,  // the new path lies on another file system
    NameTooLong,      // the new name or path is longer than the file system allows
    SourceMissing,    // no entry has the old path (any more)
    InvalidName,      // a path is no name the OS can hold (it does not convert exactly)
    PathThroughLink,  // a folder of either path, below where the user pointed, is a symbolic link
    Other,            // anything else: osText says what the OS said
};

// An entry of the file system as the OS tells it apart: its device and inode.
struct EntryId {
    uint64_t device = 0, inode = 0;

    friend bool operator==(const EntryId& a, const EntryId& b) {
        return a.device == b.device && a.inode == b.inode;
    }
    friend bool operator!=(const EntryId& a, const EntryId& b) { return !(a == b); }
};

// What a rename did: nothing failed, or the reason it failed.
struct RenameResult {
    RenameFailure failure = RenameFailure::None;
    std::string osText;  // the OS's own words, for RenameFailure::Other only
    EntryId moved = {};  // after a rename, the entry that then has the new path
    int osError = 0;     // the OS's number for the failure (errno), for RenameFailure::Other

    bool renamed() const { return failure == RenameFailure::None; }
    friend bool operator==(const RenameResult& a, const RenameResult& b) {
        return a.failure == b.failure && a.osText == b.osText;
    }
};
