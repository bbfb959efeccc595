#include "platform/log_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/code_page.h"
#include "platform/log_place.h"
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

constexpr std::size_t kMostUnsettled = 1 << 20;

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

// Whether the open log still has a name: one deleted while open takes writes that no one will
// ever read.
bool stillNamed(int fd) {
    struct stat info;
    return fstat(fd, &info) != 0 || info.st_nlink > 0;
}

}  // namespace

RenameLogFile::~RenameLogFile() {
    settle();
    close();
}

void RenameLogFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RenameLogFile::open() {
    for (; fd_ < 0 && place_ < places_.size(); ++place_) {
        const LogPlace& place = places_[place_];
        const int folder = openLogFolder(place, true);
        if (folder < 0) continue;
        fd_ = openLogIn(folder, place.name, true);
        ::close(folder);
        if (fd_ >= 0) return true;
    }
    return fd_ >= 0;
}

bool RenameLogFile::write(const std::string& bytes) {
    while (open()) {
        if (writeLine(fd_, bytes)) return true;
        // Full, or at the size limit: the next place takes the records.
        close();
        ++place_;
        unsettled_.clear();
    }
    return false;
}

bool RenameLogFile::append(const ByteSequence& line) {
    const std::string bytes = toUtf8(line);
    if (!write(bytes)) return false;
    unsettled_ += bytes;
    // A caller that never settles still keeps what it holds again small.
    return unsettled_.size() < kMostUnsettled || settle();
}

bool RenameLogFile::settle() {
    // Deleted since the last look: what went there since went with the deleted file, where no
    // one can read it, so a new log in its place gets it; should that one go too, the next
    // place does.
    for (bool madeAgain = false; fd_ >= 0 && !stillNamed(fd_); madeAgain = true) {
        close();
        if (madeAgain) ++place_;
        if (unsettled_.empty()) return true;
        const std::string lost = std::move(unsettled_);
        unsettled_.clear();
        if (!write(lost)) return false;
        unsettled_ = lost;
    }
    unsettled_.clear();
    return true;
}

std::string renameLogPath() {
    return programFolder() + "/" + gb18030ToUtf8(kRenameLogName).value;
}

void ignoreFileSizeSignal() {
    signal(SIGXFSZ, SIG_IGN);
}
