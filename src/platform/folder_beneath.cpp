#include "platform/folder_beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Why a name on the way could not be opened as a folder: a link, or something else.
OpenedFolder failedAt(const RenameCalls& calls, int dir, const std::string& name, int error) {
    OpenedFolder result;
    result.error = error;
    struct stat info;
    if ((error == ELOOP || error == ENOTDIR) && calls.fstatat(dir, name.c_str(), &info) == 0 &&
        S_ISLNK(info.st_mode)) {
        result.throughLink = true;
    }
    return result;
}

OpenedFolder walk(const RenameCalls& calls, int baseFd, const std::vector<std::string>& below) {
    int dir = baseFd;
    for (const std::string& name : below) {
        const int next = calls.openat(dir, name.c_str(), kFolderFlags | O_NOFOLLOW, 0);
        const int error = errno;
        OpenedFolder failure;
        if (next < 0) failure = failedAt(calls, dir, name, error);
        if (dir != baseFd) close(dir);
        if (next < 0) return failure;
        dir = next;
    }
    if (dir == baseFd) dir = fcntl(baseFd, F_DUPFD_CLOEXEC, 0);
    OpenedFolder result;
    result.fd = dir;
    if (dir < 0) result.error = errno;
    return result;
}

}  // namespace

OpenedFolder openFolderBeneath(const RenameCalls& calls, int baseFd,
                               const std::vector<std::string>& below, bool& noOpenat2) {
    if (below.empty() || noOpenat2) {
        return walk(calls, baseFd, below);
    }
    std::string relative;
    for (const std::string& name : below) relative += (relative.empty() ? "" : "/") + name;
    const int fd = calls.openat2(baseFd, relative.c_str(), kFolderFlags,
                                 RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS);
    if (fd >= 0) {
        OpenedFolder result;
        result.fd = fd;
        return result;
    }
    const int error = errno;
    // No openat2 (before Linux 5.6, or filtered away): the walk answers, now and from now on.
    if (error == ENOSYS || error == EPERM || error == E2BIG || error == EINVAL) {
        if (error != EPERM) noOpenat2 = true;
        return walk(calls, baseFd, below);
    }
    // The walk tells which name on the way failed, and whether it is a link.
    if (error == ELOOP || error == ENOTDIR || error == EXDEV || error == EAGAIN) {
        return walk(calls, baseFd, below);
    }
    OpenedFolder result;
    result.error = error;
    return result;
}
