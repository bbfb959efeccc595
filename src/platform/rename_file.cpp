#include "platform/rename_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/code_page.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

int systemRenameNoReplace(const char* oldPath, const char* newPath) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    return renameat2(AT_FDCWD, oldPath, AT_FDCWD, newPath, RENAME_NOREPLACE);
#else
    return static_cast<int>(
        syscall(SYS_renameat2, AT_FDCWD, oldPath, AT_FDCWD, newPath, RENAME_NOREPLACE));
#endif
}

int systemLink(const char* oldPath, const char* newPath) {
    return ::link(oldPath, newPath);
}
int systemUnlink(const char* path) {
    return ::unlink(path);
}
int systemLstat(const char* path, struct stat* info) {
    return ::lstat(path, info);
}

}  // namespace

const RenameCalls& systemRenameCalls() {
    static const RenameCalls calls{systemRenameNoReplace, systemLink, systemUnlink, systemLstat};
    return calls;
}

bool renameOsPath(const char* oldPath, const char* newPath, const RenameCalls& calls) {
    if (calls.renameNoReplace(oldPath, newPath) == 0) return true;
    // Only a file system without RENAME_NOREPLACE (FUSE, exFAT, some network file systems)
    // gets the fallback; every other failure, EEXIST above all, is final.
    if (errno != EINVAL && errno != ENOSYS) return false;

    // link never replaces an existing entry, so the new name appears only if it was free. A
    // folder cannot be linked: its rename fails here.
    struct stat info;
    if (calls.lstat(oldPath, &info) != 0 || S_ISDIR(info.st_mode)) return false;
    if (calls.link(oldPath, newPath) != 0) return false;
    if (calls.unlink(oldPath) == 0) return true;
    // The file would otherwise carry both names: take the new one back.
    const int unlinkError = errno;
    calls.unlink(newPath);
    errno = unlinkError;
    return false;
}

namespace {

RenameResult failed(RenameFailure failure) {
    return {failure, std::string()};
}

RenameResult otherFailure(int error) {
    return {RenameFailure::Other, std::strerror(error)};
}

// Whether the folder newPath would go into is missing (or is no folder): what ENOENT and
// ENOTDIR mean when the entry to move is there.
bool newFolderMissing(const char* newPath, const RenameCalls& calls) {
    const std::string path = newPath;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;  // the current folder
    struct stat info;
    // The folder itself, links followed as the rename follows them: "/." keeps it a folder.
    const std::string folder = path.substr(0, slash + 1) + ".";
    return calls.lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

}  // namespace

RenameResult renameFailure(int error, const char* oldPath, const char* newPath,
                           const RenameCalls& calls) {
    switch (error) {
        case EEXIST:
        case ENOTEMPTY:
            return failed(RenameFailure::TargetExists);
        case ENOENT:
        case ENOTDIR: {
            // The OS says the same for a file that is gone and for a new folder that is missing.
            struct stat info;
            if (oldPath && calls.lstat(oldPath, &info) != 0) {
                return failed(RenameFailure::SourceMissing);
            }
            if (newFolderMissing(newPath, calls)) return failed(RenameFailure::FolderMissing);
            return otherFailure(error);
        }
        case EACCES:
        case EPERM:
            return failed(RenameFailure::NoPermission);
        case EXDEV:
            return failed(RenameFailure::OtherFileSystem);
        case ENAMETOOLONG:
            return failed(RenameFailure::NameTooLong);
        default:
            return otherFailure(error);
    }
}

RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath) {
    const Converted<std::string> oldOs = gb18030ToUtf8(oldPath);
    const Converted<std::string> newOs = gb18030ToUtf8(newPath);
    // A text that is no exact path names nothing the OS could hold.
    if (!oldOs.exact || !newOs.exact || oldOs.value.empty() || newOs.value.empty()) {
        return failed(RenameFailure::InvalidName);
    }
    const RenameCalls& calls = systemRenameCalls();
    if (renameOsPath(oldOs.value.c_str(), newOs.value.c_str(), calls)) return RenameResult();
    return renameFailure(errno, oldOs.value.c_str(), newOs.value.c_str(), calls);
}
