#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/byte_text.h"
#include "engine/rename_failure.h"
#include "platform/rename_calls.h"

struct stat;

// What a rename would meet, told without changing anything: for the preview.
struct RenameForecast {
    // None, or why the rename cannot go: PathThroughLink, FolderMissing, NoPermission, or
    // Other when a path is no valid path.
    RenameFailure failure = RenameFailure::None;
    // The new path is the old entry under another case on a file system that ignores case:
    // the entry seems to exist there, yet the rename goes through.
    bool caseOnly = false;
};

// Renames entries, never replacing one, and never through a symbolic link below `root`: the
// folder the user pointed at (the scanned folder; for a dropped file, its own folder). The
// root itself is opened as the user named it, links and all; an empty root means the old
// path's own folder. Where the new path leaves the root (the rule changed the root's own
// name), the folder the root and the new folder share stands for the root.
//
// One object serves one batch or one undo: it keeps the last old and new folders open, so
// that consecutive rows in the same folders resolve them once.
class FileRenamer {
public:
    explicit FileRenamer(const RenameCalls& calls = systemRenameCalls());
    ~FileRenamer();
    FileRenamer(const FileRenamer&) = delete;
    FileRenamer& operator=(const FileRenamer&) = delete;

    // Moves the entry at oldPath to newPath in one step. It fails with its reason when either
    // path does not convert exactly to the OS's UTF-8, when newPath's folder does not exist,
    // when a folder of either path is a link below the root (then nothing is touched), or
    // when the entry cannot be moved. A case-only rename on a file system that ignores case
    // goes through a temporary name. On success, `moved` is the entry at newPath.
    // With Identify::No, `moved` is left empty: one system call less for who needs no identity.
    enum class Identify { Yes, No };
    RenameResult rename(const ByteText& root, const ByteText& oldPath, const ByteText& newPath,
                        Identify identify = Identify::Yes);

    // The entry at path, resolved as a rename resolves it, its last name not followed.
    std::optional<EntryId> entryAt(const ByteText& root, const ByteText& path);

    // What rename(root, oldPath, newPath) would meet on the way to the two folders.
    RenameForecast wouldResolve(const ByteText& root, const ByteText& oldPath,
                                const ByteText& newPath);

private:
    struct Folder {
        std::string key;  // the base folder and the names below it
        int fd = -1;
        // The root and the path's folder text that last led here: a row with the same two
        // texts is in this folder, with no split and no key to build.
        std::string root, text;
        bool textsKnown = false;
    };
    struct Resolved;
    Resolved resolve(std::string_view root, std::string_view oldPath, std::string_view newPath,
                     bool withOld);
    bool resolveAsBefore(std::string_view root, std::string_view oldPath,
                         std::string_view newPath, bool withOld, Resolved& resolved) const;
    int folderFd(Folder& slot, Folder& other, const std::vector<std::string>& folders,
                 std::size_t baseCount, RenameFailure& failure, int& error);

    // The entry's identity as Ctrl+Z checks it: its device and inode, or on FUSE its look.
    EntryId identity(int dirFd, const struct stat& info);

    const RenameCalls& calls_;
    uint64_t identityDevice_ = 0;
    bool identityKnown_ = false;
    bool identityByLook_ = false;
    Folder old_, new_;
    bool noOpenat2_ = false;
};

// A rename with the old path's own folder as root, for callers outside a batch.
RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath);

// The reason for a rename that failed with errno `error` once both folders were open.
RenameResult renameFailure(int error);
