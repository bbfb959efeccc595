#pragma once

#include "engine/byte_text.h"

// Where the log's bytes go: the platform appends them to the log file beside the program.
class LogStore {
public:
    virtual ~LogStore() = default;
    // Appends the line in one piece; false when it could not be written.
    virtual bool append(const ByteSequence& line) = 0;
};

// The file name of the log, in the program's code page ("临时日志文件，若不用请删除即可.ini").
extern const ByteText kRenameLogName;

// One record as it is stored: the record, then CR LF. A path may hold any byte but 0, so that
// every attempt stays one line, no path forges a record and printing the log never drives a
// terminal, the record is escaped by characters: CR and LF as "\r" and "\n", any other control
// character (C0, DEL, and the C1 controls U+0080..U+009F) as "\x" and two lower-case hex digits
// of its code, and a backslash as "\\", so that a path holding the text "\x1b" stays readable
// as itself. Two- and four-byte characters are kept whole; a byte that starts no character is
// written as U+FFFD.
ByteSequence renameLogLine(const ByteText& record);

// Appends one record; a record that cannot be written is lost without notice.
void appendRenameLog(const ByteText& record, LogStore& store);
