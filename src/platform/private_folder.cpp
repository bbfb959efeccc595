#include "platform/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "engine/path_text.h"
#include "platform/open_in_folder.h"

namespace {

// Deep enough for any real tree; a deeper chain is not judged private.
constexpr int kMaxDepth = 512;

bool writableByOthers(const struct stat& info) {
    return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// A folder above a private place: root's or the user's, and no one else may add or rename
// entries in it, unless the sticky bit keeps them to their own.
bool fitAbove(const struct stat& info) {
    return S_ISDIR(info.st_mode) && (info.st_uid == 0 || info.st_uid == geteuid()) &&
           (!writableByOthers(info) || (info.st_mode & S_ISVTX) != 0);
}

// The folder and every folder above it, to the root, are fit to hold a private place.
bool fitAllTheWayUp(int folder) {
    struct stat root;
    if (stat("/", &root) != 0) return false;
    int at = openInFolder(folder, ".", O_PATH | O_DIRECTORY);
    for (int depth = 0; at >= 0 && depth < kMaxDepth; ++depth) {
        struct stat info;
        if (fstat(at, &info) != 0 || !fitAbove(info)) break;
        if (info.st_dev == root.st_dev && info.st_ino == root.st_ino) {
            close(at);
            return true;
        }
        // ".." is the folder the kernel holds this one in, wherever its path's text led.
        const int up = openInFolder(at, "..", O_PATH | O_DIRECTORY);
        close(at);
        at = up;
    }
    if (at >= 0) close(at);
    return false;
}

bool isOwnUnshared(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && !writableByOthers(info);
}

// The fd when the folder is fit; else it is closed and -1.
int keptIfPrivate(int folder) {
    if (folder >= 0 && !isPrivateFolder(folder)) {
        close(folder);
        return -1;
    }
    return folder;
}

// The folder `name` in `parent`, made now if missing (mode 0700, whatever the umask), opened
// without following a link at the name. `followLink` opens an existing one through a link.
// Nothing is made in a folder that is not fit to hold a private one.
int folderIn(int parent, const std::string& name, bool followLink) {
    const int flags = O_PATH | O_DIRECTORY | (followLink ? 0 : O_NOFOLLOW);
    const int fd = openInFolder(parent, name.c_str(), flags);
    if (fd >= 0 || errno != ENOENT) return fd;
    if (!fitAllTheWayUp(parent)) {
        errno = EPERM;
        return -1;
    }
    const bool made = mkdirat(parent, name.c_str(), 0700) == 0;
    if (!made && errno != EEXIST) return -1;
    const int folder = openInFolder(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    // A umask that takes the owner's bits must not leave a folder no one can enter.
    struct stat info;
    if (made && folder >= 0 && fstat(folder, &info) == 0 && info.st_uid == geteuid()) {
        fchmod(folder, 0700);
    }
    return folder;
}

// The folder at an absolute path, made with the missing folders above it.
int makeFolders(const std::string& path) {
    int at = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    const std::vector<std::string_view> names = pathNames(path, '/');
    for (std::size_t i = 0; i < names.size() && at >= 0; ++i) {
        const int next = folderIn(at, std::string(names[i]), i + 1 < names.size());
        close(at);
        at = next;
    }
    return at;
}

}  // namespace

bool isPrivateFolder(int folder) {
    struct stat info;
    if (fstat(folder, &info) != 0 || !isOwnUnshared(info)) return false;
    const int up = openInFolder(folder, "..", O_PATH | O_DIRECTORY);
    if (up < 0) return false;
    const bool fit = fitAllTheWayUp(up);
    close(up);
    return fit;
}

bool couldBePrivateFolder(const std::string& folder) {
    if (folder.empty() || folder[0] != '/') return false;
    int at = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    const std::vector<std::string_view> names = pathNames(folder, '/');
    for (std::size_t i = 0; i < names.size() && at >= 0; ++i) {
        const bool last = i + 1 == names.size();
        const int next = openInFolder(at, std::string(names[i]).c_str(),
                                      O_PATH | O_DIRECTORY | (last ? O_NOFOLLOW : 0));
        if (next < 0) {
            // The rest would be made here.
            const bool can = errno == ENOENT && fitAllTheWayUp(at);
            close(at);
            return can;
        }
        close(at);
        at = next;
    }
    const bool fit = at >= 0 && isPrivateFolder(at);
    if (at >= 0) close(at);
    return fit;
}

int openPrivateFolder(const std::string& folder, bool make) {
    if (folder.empty() || folder[0] != '/') return -1;
    return keptIfPrivate(
        make ? makeFolders(folder)
             : ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

int openPrivateFolderIn(int parent, const std::string& name, bool make) {
    return keptIfPrivate(
        make ? folderIn(parent, name, false)
             : openInFolder(parent, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW));
}
