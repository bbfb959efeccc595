#include "platform/folder_names.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

namespace {

// File systems that compare names byte for byte, unless a folder asks them to fold case.
bool exactNames(long type) {
    switch (type) {
        case EXT4_SUPER_MAGIC:
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
            return true;
        default:
            return false;
    }
}

#ifndef FS_CASEFOLD_FL
#define FS_CASEFOLD_FL 0x40000000
#endif

struct Linux64Dirent {
    uint64_t inode;
    int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[];
};

}  // namespace

void FolderNames::clear() {
    names_.clear();
    bytes_.clear();
}

std::size_t FolderNames::bytes() const {
    return bytes_.capacity() + names_.bucket_count() * sizeof(void*) +
           names_.size() * (sizeof(void*) + sizeof(std::string_view) + sizeof(std::size_t));
}

bool FolderNames::read(int dirFd, std::size_t maxNames) {
    clear();
    const int fd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    struct statfs system;
    struct stat info;
    int flags = 0;
    const bool usable = fstatfs(fd, &system) == 0 && exactNames(system.f_type) &&
                        fstat(fd, &info) == 0 && !(info.st_mode & S_ISVTX) &&
                        (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || !(flags & FS_CASEFOLD_FL));
    std::vector<std::size_t> starts;
    bool whole = usable;
    std::vector<char> buffer(1 << 16);
    while (whole) {
        const long got = syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
        if (got < 0) whole = false;
        if (got <= 0) break;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const Linux64Dirent*>(buffer.data() + at);
            at += entry->length;
            const std::string_view name(entry->name);
            if (name == "." || name == "..") continue;
            if (starts.size() >= maxNames) {
                whole = false;
                break;
            }
            starts.push_back(bytes_.size());
            bytes_.append(name);
            bytes_.push_back('\0');
        }
    }
    close(fd);
    if (!whole) {
        clear();
        return false;
    }
    names_.reserve(starts.size());
    for (const std::size_t start : starts) names_.insert(std::string_view(bytes_.c_str() + start));
    return true;
}
