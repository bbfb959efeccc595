#pragma once

#include <sys/types.h>

#include <cstdint>

struct stat;
struct statx;
struct statfs;

// The system calls a rename is built on, all of them on folder descriptors. Tests replace
// some of them to play a file system that lacks a feature, or a user who changes the files
// between two calls. Each returns what the system call returns and sets errno.
struct RenameCalls {
    int (*renameat2)(int oldDir, const char* oldName, int newDir, const char* newName,
                     unsigned flags);
    int (*linkat)(int oldDir, const char* oldName, int newDir, const char* newName);
    int (*unlinkat)(int dir, const char* name, int flags);
    // Never follows a link at the name.
    int (*fstatat)(int dir, const char* name, struct stat* info);
    int (*openat)(int dir, const char* name, int flags, mode_t mode);
    int (*mkdirat)(int dir, const char* name, mode_t mode);
    // Makes an empty regular file; never replaces.
    int (*mknodat)(int dir, const char* name, mode_t mode);
    // openat2 with the given RESOLVE_* flags; ENOSYS where the kernel lacks it.
    int (*openat2)(int dir, const char* path, int flags, uint64_t resolve);
    // statx of the name, never following a link at it, asking the basic facts and the birth time.
    int (*statx)(int dir, const char* name, struct statx* info);
    int (*fstatfs)(int fd, struct statfs* info);
};

const RenameCalls& systemRenameCalls();
