#pragma once

#include <cstddef>
#include <string>

#include "engine/rename_log.h"
#include "platform/log_location.h"

// The rename log. The first append opens the log at the first of its places that takes it
// (see log_place.h), and it stays open until the object goes (a batch opens it once); each
// line is one write, so earlier bytes are never rewritten. A write that fails half way is cut
// back, so the log never keeps a broken line.
// No record goes into the void: a place whose log cannot be opened or written hands the
// records to the next place for the rest of the batch, and a log deleted while open (its last
// name gone) is made again in its place. Whether it still has a name is looked at by settle()
// (a batch calls it between two handlings of the window's events) and when the object goes:
// every record written since the last look is then written again to the new log.
class RenameLogFile : public LogStore {
public:
    // The log at this path and nowhere else.
    explicit RenameLogFile(const std::string& osPath) : places_(logAtPath(osPath)) {}
    explicit RenameLogFile(LogLocation places) : places_(std::move(places)) {}
    ~RenameLogFile() override;
    RenameLogFile(const RenameLogFile&) = delete;
    RenameLogFile& operator=(const RenameLogFile&) = delete;

    // Opens the log now, at the first place that takes it, so that a batch knows before its
    // first rename that its records will land; false when no place does.
    bool ready() { return open(); }
    // Takes the line in the program's code page and stores it in UTF-8.
    bool append(const ByteSequence& line) override;
    // Looks whether the open log still has a name; if not, makes it again (or goes on to the
    // next place) and writes there the records appended since the last look. False when some
    // of them found no place.
    bool settle();

    // The place the last record went to; nullptr before the first record and once no place
    // took one.
    const LogPlace* place() const { return fd_ >= 0 ? &places_[place_] : nullptr; }

private:
    bool open();
    void close();

    // Writes bytes to the open place, or the next that takes them; false when none does.
    bool write(const std::string& bytes);

    LogLocation places_;
    std::size_t place_ = 0;  // the place in use, or the next one to try
    int fd_ = -1;
    // What went to the open log since settle() last found it named.
    std::string unsettled_;
};

// The path of the log beside the program: the program folder, "/" and the log's name, in the
// OS's bytes.
std::string renameLogPath();

// A log that reaches the file size limit must cost a record, not the process: ignore SIGXFSZ.
void ignoreFileSizeSignal();
