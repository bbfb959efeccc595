#include "platform/folder_chain.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include "platform/entry_kind.h"
#include "platform/folder_read.h"

namespace {

constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

FolderChain::~FolderChain() {
    for (const Level& level : levels_) {
        if (level.fd >= 0) close(level.fd);
    }
}

bool FolderChain::openTop(const std::string& osPath) {
    while (!levels_.empty()) leave();
    const int fd = open(osPath.empty() ? "." : osPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    levels_.push_back({std::string(), fd});
    return true;
}

bool FolderChain::enter(std::string_view name) {
    const int parent = currentFd();
    if (parent < 0) return false;
    if (beforeEnter) beforeEnter(name);
    std::string own(name);
    const int fd = openat(parent, own.c_str(), kOpenFlags);
    if (fd < 0) return false;
    levels_.push_back({std::move(own), fd});
    closeBetween();
    return true;
}

void FolderChain::leave() {
    if (levels_.empty()) return;
    if (levels_.back().fd >= 0) close(levels_.back().fd);
    levels_.pop_back();
}

std::size_t FolderChain::openDescriptors() const {
    std::size_t open = 0;
    for (const Level& level : levels_) open += level.fd >= 0;
    return open;
}

// Keeps the top levels and the deepest ones open, closing those between.
void FolderChain::closeBetween() {
    if (levels_.size() <= kKeptAtTop + kKeptAtBottom) return;
    const std::size_t firstKeptBelow = levels_.size() - kKeptAtBottom;
    for (std::size_t i = firstKeptBelow; i-- > kKeptAtTop;) {
        if (levels_[i].fd < 0) break;  // the ones above it were closed before
        closeLevel(levels_[i]);
    }
}

void FolderChain::closeLevel(Level& level) {
    struct stat own;
    if (fstat(level.fd, &own) == 0) {
        level.device = own.st_dev;
        level.inode = own.st_ino;
    }
    close(level.fd);
    level.fd = -1;
}

// The current folder's descriptor, opened again when the walk closed it on the way down: each
// closed level from the nearest open ancestor is opened anew by its name, never through a link.
// A folder that was moved or replaced since then gives -1: the walk reads nothing more there.
int FolderChain::currentFd() {
    if (levels_.empty()) return -1;
    if (levels_.back().fd >= 0) return levels_.back().fd;
    std::size_t open = levels_.size() - 1;
    while (levels_[open].fd < 0) --open;
    for (std::size_t i = open + 1; i < levels_.size(); ++i) {
        Level& level = levels_[i];
        level.fd = openat(levels_[i - 1].fd, level.name.c_str(), kOpenFlags);
        level.read = false;
        if (level.fd < 0) return -1;
        struct stat own;
        if (fstat(level.fd, &own) != 0 || own.st_dev != level.device || own.st_ino != level.inode) {
            close(level.fd);
            level.fd = -1;
            return -1;
        }
        // The levels between the kept ones are only passed through.
        if (i - 1 >= kKeptAtTop && i - 1 + kKeptAtBottom < levels_.size())
            closeLevel(levels_[i - 1]);
    }
    return levels_.back().fd;
}

// One buffer is kept for the whole walk.
const std::vector<FolderEntry>& FolderChain::list() {
    names_.clear();
    entries_.clear();
    const int dirFd = currentFd();
    if (dirFd < 0) return entries_;
    // The names are collected first and viewed after, since the string may move as it grows.
    placed_.clear();
    Level& level = levels_.back();
    if (level.read) lseek(dirFd, 0, SEEK_SET);
    level.read = true;
    readFolder(dirFd, buffer_, [&](const struct dirent64& entry) {
        const std::string_view name(entry.d_name);
        const EntryKind kind = kindOf(entry.d_type, entry.d_name, dirFd);
        placed_.push_back({names_.size(), name.size(), kind.directory, kind.symlink});
        names_.append(name);
        return true;
    });
    for (const Placed& p : placed_) {
        entries_.push_back(
            {std::string_view(names_.data() + p.offset, p.length), p.directory, p.symlink});
    }
    return entries_;
}
