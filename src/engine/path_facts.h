#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/byte_text.h"
#include "engine/name_rules.h"

// What the file system says of a folder, as a rename into or out of it would meet it.
struct FolderFacts {
    enum class State : uint8_t {
        Folder,       // it is there and is a folder (links followed, as a rename follows them)
        Missing,      // it, or a folder above it, does not exist
        NotFolder,    // it, or a folder above it, is something else
        NoAccess,     // a folder on the way may not be searched
        NameTooLong,  // a folder name on the way is longer than its file system takes
    };
    State state = State::Missing;
    uint64_t mount = 0;   // the mount it lies on: a rename never crosses from one to another
    uint64_t device = 0;  // with inode, the folder itself, whatever path led to it
    uint64_t inode = 0;
    bool writable = false;   // entries may be made and removed in it
    bool sticky = false;     // only an entry's owner, or the folder's, may remove the entry
    bool owned = false;      // the user may act as its owner
    bool foldsCase = false;  // names that differ only in case are one name in it
    NameRules names;         // which new names its file system takes
};

// What the file system says of one entry (never following a link at its end).
struct EntryFacts {
    bool exists = false;
    bool owned = false;    // the user may act as its owner
    bool notFile = false;  // it is there, but as a folder: never an entry a list holds
    bool link = false;     // it is a symbolic link
};

// Questions a dry run asks of the file system; none of them changes anything.
class PathFacts {
public:
    virtual ~PathFacts() = default;
    // Whether the text is a path the OS can hold: not empty, and converts exactly.
    virtual bool exactPath(const ByteText& path) = 0;
    // Whether the whole path, or a folder name in it, is longer than the OS takes.
    virtual bool pathTooLong(const ByteText& path) = 0;
    // folder: a path up to and including its last separator; the empty text is the current one.
    virtual FolderFacts folder(const ByteText& folder) = 0;
    // Whether the folder the row's list was gathered in is no longer where its path leads, or
    // the folder that the new path shares with it above it is no longer the one it was.
    virtual bool rootMoved(const ByteText& oldPath, const ByteText& newPath) = 0;
    // A name as a folder that folds case compares it: equal for names equal but for case.
    virtual std::string foldCase(std::string_view name) = 0;
    // A name in its NFC spelling, for a folder that takes NFC and NFD as one name.
    virtual std::string normalized(std::string_view name) { return std::string(name); }
    // A name as the OS spells it (UTF-8), for the folder's name rules; the same bytes for a
    // name in ASCII.
    virtual std::string osName(std::string_view name) { return std::string(name); }
    virtual EntryFacts entry(const ByteText& path) = 0;
    // Whether a rename from oldPath to newPath passes through a symbolic link below the folder
    // the user pointed at.
    virtual bool routeThroughLink(const ByteText& oldPath, const ByteText& newPath) = 0;
    // Whether newPath names the old entry under another case, on a file system that ignores
    // case: the rename then goes through although the new name seems taken.
    virtual bool caseOnly(const ByteText& oldPath, const ByteText& newPath) = 0;
    virtual char folderSeparator() const = 0;
};
