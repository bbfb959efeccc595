#include "platform/rename_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#ifndef SYS_openat2
#define SYS_openat2 437
#endif

namespace {

int systemRenameat2(int oldDir, const char* oldName, int newDir, const char* newName,
                    unsigned flags) {
    return static_cast<int>(syscall(SYS_renameat2, oldDir, oldName, newDir, newName, flags));
}
int systemLinkat(int oldDir, const char* oldName, int newDir, const char* newName) {
    return ::linkat(oldDir, oldName, newDir, newName, 0);
}
int systemUnlinkat(int dir, const char* name, int flags) {
    return ::unlinkat(dir, name, flags);
}
int systemFstatat(int dir, const char* name, struct stat* info) {
    return ::fstatat(dir, name, info, AT_SYMLINK_NOFOLLOW);
}
int systemOpenat(int dir, const char* name, int flags, mode_t mode) {
    return ::openat(dir, name, flags, mode);
}
int systemMkdirat(int dir, const char* name, mode_t mode) {
    return ::mkdirat(dir, name, mode);
}
int systemMknodat(int dir, const char* name, mode_t mode) {
    return ::mknodat(dir, name, S_IFREG | mode, 0);
}

// The kernel's struct open_how, spelled out: the libc of Debian 12 has no wrapper.
struct OpenHow {
    uint64_t flags;
    uint64_t mode;
    uint64_t resolve;
};

int systemOpenat2(int dir, const char* path, int flags, uint64_t resolve) {
    OpenHow how{static_cast<uint64_t>(flags), 0, resolve};
    return static_cast<int>(syscall(SYS_openat2, dir, path, &how, sizeof how));
}

int systemStatx(int dir, const char* name, struct statx* info) {
    // Fresh from the file system: a FUSE mount's cached facts of one name may be older than
    // another name's of the same file, and "the same file" must not hang on a cache.
    return ::statx(dir, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_FORCE_SYNC,
                   STATX_BASIC_STATS | STATX_BTIME, info);
}
int systemFstatfs(int fd, struct statfs* info) {
    return ::fstatfs(fd, info);
}

}  // namespace

const RenameCalls& systemRenameCalls() {
    static const RenameCalls calls{systemRenameat2, systemLinkat,  systemUnlinkat, systemFstatat,
                                   systemOpenat,    systemMkdirat, systemMknodat,  systemOpenat2,
                                   systemStatx,     systemFstatfs};
    return calls;
}
