#include "platform/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool makePrivateFolder(const std::string& folder) {
    if (folder.empty() || folder[0] != '/') return false;
    struct stat info;
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), 0700) == 0) {
            // A umask that takes the owner's bits must not leave a folder no one can enter.
            chmod(part.c_str(), 0700);
        } else if (stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return false;
        }
        if (end == std::string::npos) return true;
    }
}

int openPrivateFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}
