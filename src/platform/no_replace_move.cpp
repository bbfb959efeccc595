#include "platform/no_replace_move.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

static_assert(kEntryChanged == ESTALE);

namespace {

bool sameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name still holds the entry `expected`, read without following a link.
bool holds(const RenameCalls& calls, int dir, const char* name, const struct stat& expected) {
    struct stat now;
    return calls.fstatat(dir, name, &now) == 0 && sameEntry(now, expected);
}

// The second half of link + unlink, once the file has both names. Before the old name goes,
// both names must still be the file just linked: otherwise someone changed the folder in
// between and nothing is removed.
int unlinkOldName(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                  const char* newName, const struct stat& entry) {
    if (!holds(calls, newDir, newName, entry) || !holds(calls, oldDir, oldName, entry)) {
        return kEntryChanged;
    }
    if (calls.unlinkat(oldDir, oldName, 0) == 0) return 0;
    const int error = errno;
    // The file would otherwise carry both names: take the new one back, if still ours.
    if (holds(calls, newDir, newName, entry)) calls.unlinkat(newDir, newName, 0);
    return error;
}

// Claims the new name with an empty entry of the same kind (O_EXCL and mkdir never replace)
// and moves the entry onto what the program itself just made.
int ontoPlaceholder(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                    const char* newName, bool folder) {
    struct stat made;
    if (folder) {
        if (calls.mkdirat(newDir, newName, 0700) != 0) return errno;
        if (calls.fstatat(newDir, newName, &made) != 0) return errno;
    } else {
        const int fd = calls.openat(newDir, newName,
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return errno;
        const int statted = fstat(fd, &made);
        close(fd);
        if (statted != 0) return EIO;
    }
    if (calls.renameat2(oldDir, oldName, newDir, newName, 0) == 0) return 0;
    const int error = errno;
    // Only the empty entry the program made goes; rmdir removes an empty folder only.
    struct stat now;
    if (calls.fstatat(newDir, newName, &now) == 0 && sameEntry(now, made)) {
        if (folder) {
            calls.unlinkat(newDir, newName, AT_REMOVEDIR);
        } else if (S_ISREG(now.st_mode) && now.st_size == 0) {
            calls.unlinkat(newDir, newName, 0);
        }
    }
    return error;
}

}  // namespace

int moveNoReplace(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                  const char* newName) {
    if (calls.renameat2(oldDir, oldName, newDir, newName, RENAME_NOREPLACE) == 0) return 0;
    // Only a file system without RENAME_NOREPLACE (FUSE, some network file systems) goes on;
    // every other failure, EEXIST above all, is final.
    if (errno != EINVAL && errno != ENOSYS) return errno;

    struct stat entry;
    if (calls.fstatat(oldDir, oldName, &entry) != 0) return errno;
    const bool folder = S_ISDIR(entry.st_mode);
    if (!folder) {
        if (calls.linkat(oldDir, oldName, newDir, newName) == 0) {
            return unlinkOldName(calls, oldDir, oldName, newDir, newName, entry);
        }
        // A taken name or a missing file end here; any other refusal of the link (exFAT,
        // rclone, MTP have no hard links) leaves the placeholder.
        if (errno == EEXIST || errno == ENOENT) return errno;
    }
    return ontoPlaceholder(calls, oldDir, oldName, newDir, newName, folder);
}

bool sameEntryOtherCase(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                        const char* newName) {
    if (std::strcmp(oldName, newName) == 0) return false;
    struct stat oldInfo, newInfo;
    // The new name first: where it is free, as mostly, one call answers.
    if (calls.fstatat(newDir, newName, &newInfo) != 0 ||
        calls.fstatat(oldDir, oldName, &oldInfo) != 0 || !sameEntry(oldInfo, newInfo)) {
        return false;
    }
    // On a file system that knows case, the new name listed is a second hard link.
    const int listFd = calls.openat(newDir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (listFd < 0) return false;
    DIR* listing = fdopendir(listFd);
    if (!listing) {
        close(listFd);
        return false;
    }
    bool listed = false;
    while (const dirent* item = readdir(listing)) {
        if (std::strcmp(item->d_name, newName) == 0) {
            listed = true;
            break;
        }
    }
    closedir(listing);
    return !listed;
}

int moveCaseOnly(const RenameCalls& calls, int dir, const char* oldName, const char* newName) {
    std::string temporary;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        temporary = ".vantorel-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        error = moveNoReplace(calls, dir, oldName, dir, temporary.c_str());
    }
    if (error != 0) return error;
    error = moveNoReplace(calls, dir, temporary.c_str(), dir, newName);
    if (error != 0) moveNoReplace(calls, dir, temporary.c_str(), dir, oldName);
    return error;
}
