/*
 * Sorts a directory entry into folder or not and link or not: d_type alone decides plain entries,
 * while links and DT_UNKNOWN entries go through lstat and then a stat of what the link points to.
 */
#include "platform/entry_kind.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

EntryKind kindOf(const struct stat& own, int dirFd, const char* path) {
    if (!S_ISLNK(own.st_mode)) return {S_ISDIR(own.st_mode), false};
    struct stat target;
    return {fstatat(dirFd, path, &target, 0) == 0 && S_ISDIR(target.st_mode), true};
}

EntryKind kindOf(unsigned char type, const char* name, int dirFd) {
    switch (type) {
        case DT_DIR:
            return {true, false};
        case DT_LNK:
        case DT_UNKNOWN:
            break;
        default:
            return {false, false};
    }
    struct stat own;
    if (fstatat(dirFd, name, &own, AT_SYMLINK_NOFOLLOW) != 0) return {false, false};
    return kindOf(own, dirFd, name);
}
