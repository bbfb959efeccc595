#pragma once

#include <fcntl.h>

#include <cerrno>

// openat beneath an open folder, close-on-exec, a new file made 0600, tried again when a signal
// cuts the call short: -1 with errno otherwise.
inline int openInFolder(int folder, const char* name, int flags) {
    int fd;
    do {
        fd = openat(folder, name, flags | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}
