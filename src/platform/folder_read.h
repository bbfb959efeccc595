#pragma once

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

// Reads the entries of the open folder dirFd with getdents64, calling each(const dirent64&) for
// every one, "." and ".." included; each returns false to stop. The buffer is the caller's, so
// that a walk over many folders allocates it once (readdir would, for every folder). True when
// the listing was read to its end; false after a read error or a stop, with the entries before
// it given all the same.
template <typename Each>
bool readFolder(int dirFd, std::vector<char>& buffer, Each each) {
    if (buffer.empty()) buffer.resize(64 * 1024);
    for (;;) {
        const long bytes = syscall(SYS_getdents64, dirFd, buffer.data(), buffer.size());
        if (bytes < 0 && errno == EINTR) continue;
        if (bytes <= 0) return bytes == 0;
        for (long offset = 0; offset < bytes;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer.data() + offset);
            offset += entry->d_reclen;
            if (!each(*entry)) return false;
        }
    }
}
