#pragma once

#include <string>

#include "engine/rename_log.h"
#include "platform/log_location.h"

// The rename log. The file is opened for appending at the first append and
// stays open until the object goes (a batch opens it once); each line is one write, so earlier
// bytes are never rewritten. A write that fails half way is cut back, so the log never keeps a
// broken line. A log that cannot be opened is tried again at the next append.
// The log's folder may be writable by others (a portable copy in a shared folder): the log's
// name is followed only when it is a link of the user's own, and must open a plain file of the
// user's with no other name; otherwise the records go to the user's folder. A new log is 0600.
class RenameLogFile : public LogStore {
public:
    // The log at this path and nowhere else.
    explicit RenameLogFile(std::string osPath) : location_{std::move(osPath), std::string()} {}
    // The log beside the program, or in the user's folder when there is no log beside the
    // program, its folder cannot be written or its name is not the user's own file. The user's
    // folder is made, mode 0700, at the first record that goes there, never before; one that is
    // a link, another user's or writable by others is not used, and the record is lost.
    explicit RenameLogFile(LogLocation location) : location_(std::move(location)) {}
    ~RenameLogFile() override;
    RenameLogFile(const RenameLogFile&) = delete;
    RenameLogFile& operator=(const RenameLogFile&) = delete;

    // Takes the line in the program's code page and stores it in UTF-8.
    bool append(const ByteSequence& line) override;

private:
    bool open();

    LogLocation location_;
    int fd_ = -1;
};

// The path of the log beside the program: the program folder, "/" and the log's name, in the
// OS's bytes.
std::string renameLogPath();

// A log that reaches the file size limit must cost a record, not the process: ignore SIGXFSZ.
void ignoreFileSizeSignal();
