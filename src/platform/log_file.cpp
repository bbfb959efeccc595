#include "platform/log_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/code_page.h"
#include "platform/program_folder.h"

namespace {

// The line in UTF-8, as every file the user opens. Undecodable bytes become U+FFFD: the record
// is kept even when a path could not be shown exactly. A 0 byte, which no text holds, stays.
std::string toUtf8(std::string_view line) {
    std::string utf8;
    utf8.reserve(line.size() + line.size() / 2);
    appendGb18030AsUtf8(line, utf8);
    return utf8;
}

bool writeLine(int fd, const std::string& bytes) {
    if (bytes.empty()) return true;
    ssize_t written;
    do {
        written = write(fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(bytes.size())) return true;
    // A full disk or the file size limit: remove the part that did get written. Appending left
    // the offset at the end of that part.
    if (written > 0) {
        const off_t end = lseek(fd, 0, SEEK_CUR);
        if (end >= written) {
            while (ftruncate(fd, end - written) != 0 && errno == EINTR) {
            }
        }
    }
    return false;
}

// A log that opened, or why not: `tryUserFolder` when the records belong in the user's folder
// instead (the log's folder cannot be written, or the name is not the user's own file).
struct OpenedLog {
    int fd = -1;
    bool tryUserFolder = false;
};

int openAt(int folder, const char* name, int flags) {
    int fd;
    do {
        fd = openat(folder, name, flags, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// After a failed open (errno as it left it): whether the cause is that the log's folder cannot
// be written. A log that is itself read-only, a folder or a FIFO is not such a cause.
bool folderRefusedWrite(int folder) {
    if (errno == EROFS) return true;
    if (errno != EACCES && errno != EPERM) return false;
    return faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0;
}

bool isOwnLink(int folder, const char* name, const struct stat* same = nullptr) {
    struct stat info;
    return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode) &&
           info.st_uid == geteuid() &&
           (same == nullptr || (info.st_dev == same->st_dev && info.st_ino == same->st_ino));
}

// The log `name` in `folder`, open for appending. Whoever can write the folder must not steer
// the records into a file of the user's: a link is followed only when it is the user's own,
// and what opens must be a plain file of the user's with no other name. A new log is private.
OpenedLog openLogIn(int folder, const std::string& name) {
    // O_NONBLOCK: a FIFO in the log's place must fail the open, not wait for a reader.
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    struct stat link;
    const bool followLink =
        fstatat(folder, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode);
    if (followLink && link.st_uid != geteuid()) return {-1, true};
    int fd = -1;
    bool created = false;
    if (followLink) {
        fd = openAt(folder, name.c_str(), flags | O_CREAT);
    } else {
        // O_EXCL tells a log made now, whose mode the umask must not decide, from an old one; a
        // name removed between the two opens is tried again.
        for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
            fd = openAt(folder, name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW);
            created = fd >= 0;
            if (fd >= 0 || errno != EEXIST) break;
            fd = openAt(folder, name.c_str(), flags | O_NOFOLLOW);
            if (fd < 0 && errno != ENOENT) break;
        }
    }
    if (fd < 0) {
        // ELOOP: a link took the name after it was looked at.
        return {-1, errno == ELOOP || folderRefusedWrite(folder)};
    }
    struct stat info;
    const bool plain = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Only a plain file can be cut back after a failed write (and a FIFO or device is no log).
    const bool own = plain && info.st_uid == geteuid() && info.st_nlink == 1 &&
                     (!followLink || isOwnLink(folder, name.c_str(), &link));
    if (!own) {
        close(fd);
        return {-1, plain};
    }
    if (created) fchmod(fd, 0600);
    return {fd, false};
}

// The log at a path: its folder, then the log in it.
OpenedLog openLogAt(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folderPath = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
    if (name.empty()) return {};
    const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return {-1, errno == EACCES};
    const OpenedLog log = openLogIn(folder, name);
    close(folder);
    return log;
}

// The user's state folder, open, when it is fit for the rename history: a real folder (not a
// link) of the user's that no one else can write; else -1.
int openPrivateFolder(const std::string& path) {
    const int folder = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return -1;
    struct stat info;
    if (fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        close(folder);
        return -1;
    }
    return folder;
}

// Makes the folder and every missing folder above it, each mode 0700 as the user's state folder
// wants; true when the folder is there afterwards.
bool makeUserFolder(const std::string& folder) {
    struct stat info;
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), 0700) == 0) {
            // A umask that takes the owner's bits must not leave a folder the log cannot enter.
            chmod(part.c_str(), 0700);
        } else if (stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return false;
        }
        if (end == std::string::npos) return true;
    }
}

}  // namespace

RenameLogFile::~RenameLogFile() {
    if (fd_ >= 0) close(fd_);
}

bool RenameLogFile::open() {
    if (fd_ >= 0) return true;
    if (!location_.besideProgram.empty()) {
        const OpenedLog beside = openLogAt(location_.besideProgram);
        fd_ = beside.fd;
        if (!beside.tryUserFolder) return fd_ >= 0;
    }
    if (location_.userFolder.empty() || !makeUserFolder(location_.userFolder)) return false;
    const int folder = openPrivateFolder(location_.userFolder);
    if (folder < 0) return false;
    fd_ = openLogIn(folder, gb18030ToUtf8(kRenameLogName).value).fd;
    close(folder);
    return fd_ >= 0;
}

bool RenameLogFile::append(const ByteSequence& line) {
    if (!open()) return false;
    return writeLine(fd_, toUtf8(line));
}

std::string renameLogPath() {
    return programFolder() + "/" + gb18030ToUtf8(kRenameLogName).value;
}

void ignoreFileSizeSignal() {
    signal(SIGXFSZ, SIG_IGN);
}
