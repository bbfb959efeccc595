#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/byte_text.h"
#include "engine/file_row.h"
#include "engine/name_rules.h"
#include "engine/rename_failure.h"
#include "platform/held_folder.h"
#include "platform/rename_calls.h"

// What a rename would meet, told without changing anything: for the preview.
struct RenameForecast {
    // None, or why the rename cannot go: RootMoved, PathThroughLink, FolderMissing,
    // NoPermission, RuleMadeDotPart, or Other when a path is no valid path.
    RenameFailure failure = RenameFailure::None;
    // The new path is the old entry under another case on a file system that ignores case:
    // the entry seems to exist there, yet the rename goes through.
    bool caseOnly = false;
};

// Renames entries, never replacing one, beneath a held folder the user chose (`root`: the
// scanned folder; for a dropped file, its own folder) and never through a symbolic link below
// it. A path below the root's text is resolved from the held folder itself; a path that leaves
// it (the rule changed the root's own name, or a folder's above it) from the folder the two
// share, which must still be the one the root's text passed when it was held. A "." or ".."
// name below that folder is never resolved: a path is taken apart, never settled as text.
// A null root means the old path's own folder, opened at the call.
//
// One object serves one batch or one undo: it keeps the last old and new folders open, so that
// consecutive rows in the same folders resolve them once, until distrust(). Between two
// distrust() calls a folder's path is looked at once for renames within it, and at each move
// from one folder into another.
class FileRenamer {
public:
    explicit FileRenamer(const RenameCalls& calls = systemRenameCalls());
    ~FileRenamer();
    FileRenamer(const FileRenamer&) = delete;
    FileRenamer& operator=(const FileRenamer&) = delete;

    // Moves the entry at oldPath to newPath in one step. It fails with its reason when either
    // path does not convert exactly to the OS's UTF-8, when the root's path no longer leads to
    // the held folder, when newPath's folder does not exist, when a folder of either path is a
    // link below the root (then nothing is touched), or when the entry cannot be moved. A
    // case-only rename on a file system that ignores case goes through a temporary name. On
    // success, `moved` is the entry at newPath. With Identify::No, `moved` is left empty: one
    // system call less for who needs no identity.
    enum class Identify { Yes, No };
    RenameResult rename(const HeldFolder* root, const ByteText& oldPath, const ByteText& newPath,
                        Identify identify = Identify::Yes);
    // The same below a root given as a text, held at the first call that names it.
    RenameResult rename(const ByteText& root, const ByteText& oldPath, const ByteText& newPath,
                        Identify identify = Identify::Yes);

    // The entry at path, resolved as a rename resolves it, its last name not followed.
    std::optional<EntryId> entryAt(const HeldFolder* root, const ByteText& path);
    std::optional<EntryId> entryAt(const ByteText& root, const ByteText& path);
    // The same, with the second (since the epoch) the entry last changed: a rename sets it.
    struct ChangedEntry {
        EntryId id;
        int64_t changedAt = 0;
    };
    std::optional<ChangedEntry> changedEntryAt(const HeldFolder* root, const ByteText& path);

    // What rename(root, oldPath, newPath) would meet on the way to the two folders.
    RenameForecast wouldResolve(const HeldFolder* root, const ByteText& oldPath,
                                const ByteText& newPath);
    RenameForecast wouldResolve(const ByteText& root, const ByteText& oldPath,
                                const ByteText& newPath);

    // A batch moves only what it listed: with this set, an entry that is not what the row was
    // listed as (a folder, always; a link for a file, a file for a link) is not moved
    // (NotListedFile), nor given a name its folder's name rules refuse. Unset, for Ctrl+Z: any
    // entry but what identity checks refuse, back to the name it had.
    void moveOnly(std::optional<ListedAs> listed) { listed_ = listed; }
    // Where every call waits (a slow mount), an open folder's own descriptor serves the look at
    // each row, and its path is looked at again only at distrust(): a lookup less a row.
    void lookThroughRootEachRow(bool each) { eachRowThroughRoot_ = each; }
    // Something may have moved since the folders were opened (the window handled its events):
    // the next row opens them again from its root, and checks the root's path first.
    void distrust();

private:
    struct Folder {
        std::string key;  // the base folder and the names below it
        int fd = -1;
        // For a folder below the held root: its names from there and the folder it was, so
        // that it is used again only while that path still leads to it.
        const HeldFolder* below = nullptr;
        std::string fromRoot;
        uint64_t device = 0, inode = 0;
        // The call (uses_) in which its path was last found to lead to it.
        uint64_t checkedAt = UINT64_MAX;
        // The root and the path's folder text that last led here: a row with the same two
        // is in this folder, with no split and no key to build.
        const HeldFolder* root = nullptr;
        std::string text;
        bool textsKnown = false;
        // Which new names its file system takes, found at the first rename into it.
        NameRules names;
        bool namesKnown = false;
    };
    struct Resolved;
    // The two folders and names; valid until the next call.
    const Resolved& resolve(const HeldFolder* root, std::string_view oldPath,
                            std::string_view newPath, bool withOld);
    bool resolveAsBefore(const HeldFolder* root, std::string_view oldPath, std::string_view newPath,
                         bool withOld, Resolved& resolved);
    // Whether an open folder may serve the next row: its path from the root still leads to it
    // (another program may have moved it since), looked at once a call at most. One that does
    // not is closed.
    bool stillLeads(Folder& folder);
    // The folder of path (OS text) opened into slot, beneath root; -1 with failure and errno.
    int folderOf(const HeldFolder& root, std::string_view path, Folder& slot, Folder& other,
                 std::string& name, RenameFailure& failure, int& error);
    const HeldFolder* ownFolder(std::string_view oldOsPath);
    const HeldFolder* heldText(const ByteText& root);
    bool rootHeld(const HeldFolder& root);

    // The listed entry's look (a statx of oldDir's name), for a folder below the root made
    // through the root. FolderLeft: the folder no longer sits where the list shows it.
    enum class Look { Seen, Unseen, FolderLeft };
    Look lookAtListed(int oldDir, const char* name, struct statx& info);
    const NameRules& namesOf(Folder& folder);
    // Why a rename that failed with `error` though the entry is still there refused the new name.
    RenameResult refusedName(int error, int newDir, const std::string& newName);
    // The entry's identity as Ctrl+Z checks it.
    std::optional<EntryId> identity(int dirFd, const char* name, int64_t* changedAt = nullptr);
    // Whether entries of the statx's device are known by their look (FUSE); asked once a device.
    bool byLook(const struct statx& info, int dirFd);

    const RenameCalls& calls_;
    uint64_t identityDevice_ = 0;
    bool identityKnown_ = false;
    bool identityByLook_ = false;
    // Whether the numbers the mount gives its entries last through a rename, for an identity
    // known by its look.
    bool identityNumbersLast_ = false;
    // The name rules of each device met, asked once a run.
    std::vector<std::pair<uint64_t, NameRules>> deviceNames_;
    // The device that refused RENAME_NOREPLACE, if one did.
    uint64_t noReplaceRefusedOn_ = UINT64_MAX;
    Folder old_, new_;
    bool noOpenat2_ = false;
    bool eachRowThroughRoot_ = true;
    std::optional<ListedAs> listed_;
    // Calls so far, each rename, entryAt or wouldResolve one, save the rename of the entry that
    // entryAt just looked at (lookedAt_, an OS path): that pair is one.
    uint64_t uses_ = 0;
    std::string lookedAt_;
    std::unique_ptr<Resolved> resolved_;
    // The folders (by key) found to have left their place during this run; the look's path.
    std::vector<std::string> leftFolders_;
    std::string lookPath_;
    // Roots whose path was found to lead to them since the last distrust().
    std::vector<const HeldFolder*> checkedRoots_;
    // A root that was given as a text, or a row's own folder, held here.
    std::shared_ptr<const HeldFolder> textRoot_, ownFolder_;
    // Why the row's own folder could not be opened (errno); 0 when it was.
    int ownFolderError_ = 0;
};

// A rename with the old path's own folder as root, for callers outside a batch.
RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath);

// The reason for a rename that failed with errno `error` once both folders were open.
RenameResult renameFailure(int error);
