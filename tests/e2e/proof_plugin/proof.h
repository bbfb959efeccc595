#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

// A planted plugin's proof that it ran: the moment the library is loaded, before Qt asks it
// anything, it appends a line to "<its own file>.proof".
__attribute__((constructor)) static void proveLoaded() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&proveLoaded), &info) == 0 || !info.dli_fname) return;
    const std::string proof = std::string(info.dli_fname) + ".proof";
    const int fd = open(proof.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return;
    const std::string line = "loaded into " + std::to_string(getpid()) + "\n";
    if (write(fd, line.data(), line.size()) < 0) {
    }
    close(fd);
}
