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
    for (;;) {
        const std::size_t zero = line.find('\0');
        utf8 += gb18030ToUtf8(ByteText(line.substr(0, zero))).value;
        if (zero == std::string_view::npos) return utf8;
        utf8 += '\0';
        line.remove_prefix(zero + 1);
    }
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

// The log open for appending, or -1.
int openLog(const std::string& path) {
    // O_NONBLOCK: a FIFO in the log's place must fail the open, not wait for a reader.
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    // Only a plain file can be cut back after a failed write (and a FIFO or device is no log).
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// After a failed open (errno as it left it): whether the cause is that the log's folder cannot
// be written. A log that is itself read-only, a folder or a FIFO is not such a cause.
bool folderRefusedWrite(const std::string& logPath) {
    if (errno == EROFS) return true;
    if (errno != EACCES && errno != EPERM) return false;
    const std::size_t slash = logPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : logPath.substr(0, slash);
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0;
}

// Makes the folder and every missing folder above it, each mode 0700 as the user's state folder
// wants; true when the folder is there afterwards.
bool makeUserFolder(const std::string& folder) {
    struct stat info;
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), 0700) != 0 &&
            (stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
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
        fd_ = openLog(location_.besideProgram);
        if (fd_ >= 0 || !folderRefusedWrite(location_.besideProgram)) return fd_ >= 0;
    }
    if (location_.userFolder.empty() || !makeUserFolder(location_.userFolder)) return false;
    fd_ = openLog(location_.userFolder + "/" + gb18030ToUtf8(kRenameLogName).value);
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
