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

// A real folder of the user's that no one else can write; the fd is closed when it is not.
int keptIfPrivate(int folder) {
    struct stat info;
    if (folder >= 0 && (fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode) ||
                        info.st_uid != geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)) {
        close(folder);
        return -1;
    }
    return folder;
}

// The folder `name` in `parent`, made now if missing (mode 0700, whatever the umask), opened
// without following a link at the name. `followLink` opens an existing one through a link.
int folderIn(int parent, const std::string& name, bool followLink) {
    const int flags = O_PATH | O_DIRECTORY | (followLink ? 0 : O_NOFOLLOW);
    const int fd = openInFolder(parent, name.c_str(), flags);
    if (fd >= 0 || errno != ENOENT) return fd;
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
