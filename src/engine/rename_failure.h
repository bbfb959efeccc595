#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/byte_text.h"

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
    RootMoved,        // the folder the list was gathered in is no longer where its path leads
    RuleMadeDotPart,  // the rule made a "." or ".." name in the new path
    NotListedFile,    // the entry at the old path is a folder now, no file the list could hold
    Other,            // anything else: osText says what the OS said
    // The new name breaks its folder's name rules (the codes are stored: new ones go last).
    ForbiddenCharacter,        // it holds a character the file system refuses: `character`
    ReservedName,              // it is a device name of Windows (CON, NUL, COM1, ...)
    TrailingDotOrSpace,        // it ends in "." or " ", which the file system refuses
    NameTooLongForFileSystem,  // it is longer than the file system takes, in its own unit
};
inline constexpr std::size_t kRenameFailures =
    static_cast<std::size_t>(RenameFailure::NameTooLongForFileSystem) + 1;

// An entry of the file system, as "the same file" means everywhere: its device and inode, and
// its birth time, which tells a recycled inode number apart. On a FUSE mount, whose inode numbers
// need not last across a rename, its look (kind, owner, size, modification and change times)
// stands in place of the inode.
struct EntryId {
    uint64_t device = 0;
    uint64_t inode = 0;  // or, byLook, a hash of the look
    uint64_t birth = 0;  // nanoseconds since the epoch; 0 where the file system does not tell
    bool byLook = false;

    friend bool operator==(const EntryId& a, const EntryId& b) {
        return a.device == b.device && a.inode == b.inode && a.birth == b.birth &&
               a.byLook == b.byLook;
    }
    friend bool operator!=(const EntryId& a, const EntryId& b) { return !(a == b); }
};

// What a rename did: nothing failed, or the reason it failed.
struct RenameResult {
    RenameFailure failure = RenameFailure::None;
    std::string osText;      // the OS's own words, for RenameFailure::Other only
    EntryId moved = {};      // after a rename, the entry that then has the new path
    int osError = 0;         // the OS's number for the failure (errno), for RenameFailure::Other
    char32_t character = 0;  // for RenameFailure::ForbiddenCharacter: the character refused
    // A rename through a temporary name (a case-only rename where the file system ignores
    // case): that name's path, and where the entry went from there. Each step is a rename of
    // its own on the disk, and each has its record.
    enum class Via : uint8_t { None, OnToNew, BackToOld, StayedThere };
    ByteText viaPath = {};
    Via via = Via::None;

    bool renamed() const { return failure == RenameFailure::None; }
    friend bool operator==(const RenameResult& a, const RenameResult& b) {
        return a.failure == b.failure && a.osText == b.osText;
    }
};
