#include "platform/no_replace_move.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/entry_identity.h"

static_assert(kEntryChanged == ESTALE);

namespace {

// Whether the name holds the entry `expected`, read without following a link.
bool holds(const RenameCalls& calls, int dir, const char* name, const EntryId& expected,
           bool byLook) {
    const std::optional<EntryInfo> now = entryInfo(calls, dir, name, byLook);
    return now && now->id == expected;
}

// The second half of link + unlink, once the file has both names. Before the old name goes,
// both names must be one entry: otherwise someone changed the folder in between, and nothing
// is removed. Removing one name of an entry that keeps the other loses nothing.
int unlinkOldName(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                  const char* newName, mode_t kind, bool byLook) {
    const std::optional<EntryInfo> linked = entryInfo(calls, newDir, newName, byLook);
    if (!linked || (linked->mode & S_IFMT) != (kind & S_IFMT) ||
        !holds(calls, oldDir, oldName, linked->id, byLook)) {
        return kEntryChanged;
    }
    if (calls.unlinkat(oldDir, oldName, 0) == 0) return 0;
    const int error = errno;
    // The file would otherwise carry both names: take the new one back, if still ours.
    if (holds(calls, newDir, newName, linked->id, byLook)) calls.unlinkat(newDir, newName, 0);
    return error;
}

// Claims the new name with an empty entry of the same kind (mknod, O_EXCL and mkdir never
// replace) and moves the entry onto what the program itself just made. A file is made with
// mknod where it can be: an open handle would be stored when it is released, which a FUSE
// daemon (rclone) may do after the rename, over the moved file.
int makePlaceholder(const RenameCalls& calls, int newDir, const char* newName, bool folder,
                    bool byLook, EntryId& made) {
    if (folder) {
        if (calls.mkdirat(newDir, newName, 0700) != 0) return errno;
    } else if (calls.mknodat(newDir, newName, 0600) != 0) {
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
        const int fd = calls.openat(newDir, newName,
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return errno;
        close(fd);
    }
    const std::optional<EntryInfo> info = entryInfo(calls, newDir, newName, byLook);
    if (!info) return errno;
    made = info->id;
    return 0;
}

int ontoPlaceholder(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                    const char* newName, bool folder, bool byLook) {
    EntryId made;
    if (const int error = makePlaceholder(calls, newDir, newName, folder, byLook, made)) {
        return error;
    }
    if (calls.renameat2(oldDir, oldName, newDir, newName, 0) == 0) return 0;
    const int error = errno;
    // Only the empty entry the program made goes; rmdir removes an empty folder only.
    const std::optional<EntryInfo> now = entryInfo(calls, newDir, newName, made.byLook);
    if (now && now->id == made) {
        if (folder) {
            calls.unlinkat(newDir, newName, AT_REMOVEDIR);
        } else if (S_ISREG(now->mode) && now->size == 0) {
            calls.unlinkat(newDir, newName, 0);
        }
    }
    return error;
}

}  // namespace

int moveNoReplace(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                  const char* newName, const MoveHints& hints, MoveWay* way) {
    if (way) *way = MoveWay::Rename;
    if (!hints.noReplaceRefused) {
        if (calls.renameat2(oldDir, oldName, newDir, newName, RENAME_NOREPLACE) == 0) return 0;
        // Only a file system without RENAME_NOREPLACE (FUSE, some network file systems) goes
        // on; every other failure, EEXIST above all, is final.
        if (errno != EINVAL && errno != ENOSYS) return errno;
    }
    if (way) *way = MoveWay::Around;
    const bool byLook = hints.byLook ? *hints.byLook : knownByLook(calls, newDir);

    mode_t mode = 0;
    if (hints.oldMode) {
        mode = *hints.oldMode;
    } else {
        struct stat entry;
        if (calls.fstatat(oldDir, oldName, &entry) != 0) return errno;
        mode = entry.st_mode;
    }
    const bool folder = S_ISDIR(mode);
    if (!folder) {
        // Whatever took the old name since it was looked at is found by the checks before the
        // old name goes: both names must then be one entry of that type.
        if (calls.linkat(oldDir, oldName, newDir, newName) == 0) {
            return unlinkOldName(calls, oldDir, oldName, newDir, newName, mode, byLook);
        }
        // A taken name or a missing file end here; any other refusal of the link (exFAT,
        // rclone, MTP have no hard links) leaves the placeholder.
        if (errno == EEXIST || errno == ENOENT) return errno;
    }
    return ontoPlaceholder(calls, oldDir, oldName, newDir, newName, folder, byLook);
}

namespace {

// Whether the two names are the same but for case, Unicode letters included.
bool equalButForCase(const char* a, const char* b) {
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// Whether the name is in the folder's listing, byte for byte.
bool listed(const RenameCalls& calls, int dir, const char* name) {
    const int listFd = calls.openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (listFd < 0) return true;
    DIR* listing = fdopendir(listFd);
    if (!listing) {
        close(listFd);
        return true;
    }
    bool found = false;
    while (const dirent* item = readdir(listing)) {
        if (std::strcmp(item->d_name, name) == 0) {
            found = true;
            break;
        }
    }
    closedir(listing);
    return found;
}

}  // namespace

bool sameEntryOtherCase(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                        const char* newName) {
    if (std::strcmp(oldName, newName) == 0) return false;
    const bool byLook = knownByLook(calls, newDir);
    // The new name first: where it is free, as mostly, one call answers.
    const std::optional<EntryInfo> newInfo = entryInfo(calls, newDir, newName, byLook);
    const std::optional<EntryInfo> oldInfo =
        newInfo ? entryInfo(calls, oldDir, oldName, byLook) : std::nullopt;
    // FUSE file systems without stable inode numbers (exFAT through FUSE) give each spelling
    // a node of its own, known by its look: there the names must also be equal but for case,
    // since a file system that ignores case cannot hold both.
    const bool same =
        oldInfo && newInfo->id == oldInfo->id && (!byLook || equalButForCase(oldName, newName));
    // On a file system that knows case, the new name listed is a second hard link.
    return same && !listed(calls, newDir, newName);
}

int moveCaseOnly(const RenameCalls& calls, int dir, const char* oldName, const char* newName,
                 std::string& temporary, CaseOnlyEnd& where) {
    temporary.clear();
    std::string name;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        // The thread's own number (the process's, on its first thread): no two lanes of a
        // batch, nor two programs, try the same temporary name.
        name = ".vantorel-" + std::to_string(gettid()) + "-" + std::to_string(attempt);
        // Never a name the folder would take for either end, however it folds case.
        if (equalButForCase(name.c_str(), newName) || equalButForCase(name.c_str(), oldName)) {
            continue;
        }
        error = moveNoReplace(calls, dir, oldName, dir, name.c_str());
    }
    if (error != 0) return error;
    temporary = name;
    error = moveNoReplace(calls, dir, temporary.c_str(), dir, newName);
    if (error == 0) {
        where = CaseOnlyEnd::OnToNew;
        return 0;
    }
    where = moveNoReplace(calls, dir, temporary.c_str(), dir, oldName) == 0
                ? CaseOnlyEnd::BackToOld
                : CaseOnlyEnd::StayedThere;
    return error;
}
