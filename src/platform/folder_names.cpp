/*
 * Keeps one folder's names in a single byte buffer, each followed by a NUL and a Kind byte, with a
 * hash set of views into that buffer. read fills both, and kind reads the byte just past a found
 * name's NUL. The set is built only after the read ends, because appending may move the buffer's
 * storage.
 */
#include "platform/folder_names.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

#include "platform/folder_read.h"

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

}  // namespace

void FolderNames::clear() {
    names_.clear();
    bytes_.clear();
}

std::size_t FolderNames::bytes() const {
    // An estimate: the buffer's capacity, one pointer per bucket, and for each name a node link,
    // the view and a size.
    return bytes_.capacity() + names_.bucket_count() * sizeof(void*) +
           names_.size() * (sizeof(void*) + sizeof(std::string_view) + sizeof(std::size_t));
}

FolderNames::Kind FolderNames::kind(std::string_view name) const {
    const auto found = names_.find(name);
    if (found == names_.end()) return Kind::Missing;
    // size() + 1 steps over the name's NUL: for "ab" stored at offset 0, the Kind byte is at
    // offset 3.
    return static_cast<Kind>(found->data()[found->size() + 1]);
}

bool FolderNames::read(int dirFd, std::size_t maxNames) {
    clear();
    // Opening "." again gives a readable descriptor even when dirFd was opened O_PATH.
    const int fd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    struct statfs system;
    struct stat info;
    int flags = 0;
    // A failing ioctl counts as no case folding; another file system type or a sticky folder stops
    // the read here.
    const bool usable = fstatfs(fd, &system) == 0 && exactNames(system.f_type) &&
                        fstat(fd, &info) == 0 && !(info.st_mode & S_ISVTX) &&
                        (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || !(flags & FS_CASEFOLD_FL));
    std::vector<std::size_t> starts;
    std::vector<char> buffer;
    const bool whole = usable && readFolder(fd, buffer, [&](const struct dirent64& entry) {
        const std::string_view name(entry.d_name);
        if (name == "." || name == "..") return true;
        if (starts.size() >= maxNames) return false;
        starts.push_back(bytes_.size());
        bytes_.append(name);
        bytes_.push_back('\0');
        bytes_.push_back(static_cast<char>(entry.d_type == DT_DIR       ? Kind::Folder
                                           : entry.d_type == DT_LNK     ? Kind::Link
                                           : entry.d_type == DT_UNKNOWN ? Kind::Unknown
                                                                        : Kind::File));
        return true;
    });
    close(fd);
    if (!whole) {
        clear();
        return false;
    }
    names_.reserve(starts.size());
    for (const std::size_t start : starts) names_.insert(std::string_view(bytes_.c_str() + start));
    return true;
}
