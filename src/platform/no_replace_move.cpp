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
#include <string>

static_assert(kEntryChanged == ESTALE);

constexpr decltype(statfs::f_type) kFuseMagic = 0x65735546;

namespace {

bool sameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// FUSE file systems without stable inode numbers (sshfs, exFAT through FUSE) give each name a
// node of its own, so two names of one file differ in inode there. What does not differ is
// the file's kind, owner, size and time.
bool sameFileByLook(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_mode == b.st_mode && a.st_uid == b.st_uid &&
           a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool onFuse(int dir) {
    struct statfs info;
    return fstatfs(dir, &info) == 0 && info.f_type == kFuseMagic;
}

// Whether the name still holds the entry `expected`, read without following a link.
bool holds(const RenameCalls& calls, int dir, const char* name, const struct stat& expected,
           bool byLook) {
    struct stat now;
    return calls.fstatat(dir, name, &now) == 0 &&
           (sameEntry(now, expected) || (byLook && sameFileByLook(now, expected)));
}

// The second half of link + unlink, once the file has both names. Before the old name goes,
// both names must still be the file just linked: otherwise someone changed the folder in
// between and nothing is removed.
int unlinkOldName(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                  const char* newName, const struct stat& entry) {
    const bool byLook = onFuse(newDir);
    if (!holds(calls, newDir, newName, entry, byLook) ||
        !holds(calls, oldDir, oldName, entry, byLook)) {
        return kEntryChanged;
    }
    if (calls.unlinkat(oldDir, oldName, 0) == 0) return 0;
    const int error = errno;
    // The file would otherwise carry both names: take the new one back, if still ours.
    if (holds(calls, newDir, newName, entry, byLook)) calls.unlinkat(newDir, newName, 0);
    return error;
}

// Claims the new name with an empty entry of the same kind (mknod, O_EXCL and mkdir never
// replace) and moves the entry onto what the program itself just made. A file is made with
// mknod where it can be: an open handle would be stored when it is released, which a FUSE
// daemon (rclone) may do after the rename, over the moved file.
int makePlaceholder(const RenameCalls& calls, int newDir, const char* newName, bool folder,
                    struct stat& made) {
    if (folder) {
        if (calls.mkdirat(newDir, newName, 0700) != 0) return errno;
    } else if (calls.mknodat(newDir, newName, 0600) != 0) {
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
        const int fd = calls.openat(newDir, newName,
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return errno;
        close(fd);
    }
    return calls.fstatat(newDir, newName, &made) == 0 ? 0 : errno;
}

int ontoPlaceholder(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                    const char* newName, bool folder) {
    struct stat made;
    if (const int error = makePlaceholder(calls, newDir, newName, folder, made)) return error;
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
    struct stat oldInfo, newInfo;
    // The new name first: where it is free, as mostly, one call answers.
    if (calls.fstatat(newDir, newName, &newInfo) != 0 ||
        calls.fstatat(oldDir, oldName, &oldInfo) != 0) {
        return false;
    }
    // FUSE file systems without stable inode numbers (exFAT through FUSE) give each spelling
    // a node of its own: there, a name that equals the old one but for case and finds an
    // entry of the same kind, size and time finds the old entry, since a file system that
    // ignores case cannot hold both.
    const bool same = sameEntry(oldInfo, newInfo) ||
                      (equalButForCase(oldName, newName) && oldInfo.st_dev == newInfo.st_dev &&
                       oldInfo.st_mode == newInfo.st_mode && oldInfo.st_size == newInfo.st_size &&
                       oldInfo.st_mtim.tv_sec == newInfo.st_mtim.tv_sec &&
                       oldInfo.st_mtim.tv_nsec == newInfo.st_mtim.tv_nsec);
    // On a file system that knows case, the new name listed is a second hard link.
    return same && !listed(calls, newDir, newName);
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
