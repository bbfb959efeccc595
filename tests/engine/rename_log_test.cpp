#include "engine/rename_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "byte_text_printer.h"

namespace {

TEST(RenameLogLineTest, RecordThenCrLfWithLineBreaksEscaped) {
    const std::vector<std::pair<const char*, ByteSequence>> cases = {
        {"/d/a.txt\xA1\xFA/d/b.txt", "/d/a.txt\xA1\xFA/d/b.txt\r\n"},
        {"", "\r\n"},
        {"/d/a\rb", "/d/a\\rb\r\n"},
        {"/d/a\nb", "/d/a\\nb\r\n"},
        {"/d/a\r\n\xA1\xFA/d/b", "/d/a\\r\\n\xA1\xFA/d/b\r\n"},
        {"\n", "\\n\r\n"},
        // A high byte with no trail byte after it stands alone, written as U+FFFD: the break
        // is still escaped, and no trail byte is left for the escape's backslash to become.
        {"/d/\xB0\n", "/d/\x84\x31\xA4\x37\\n\r\n"},
        {"/d/\xB0\r", "/d/\x84\x31\xA4\x37\\r\r\n"},
    };
    for (const auto& [record, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(ByteText(record)));
        const ByteSequence line = renameLogLine(record);
        EXPECT_EQ(line, expected);
        // One attempt is exactly one line: its only CR and LF are the line end.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\r'), 1);
    }
}

// Printing the log must never drive a terminal: every control character is written as \xNN
// (lower-case), a backslash as \\, and the bytes of a whole character are never split.
TEST(RenameLogLineTest, ControlCharactersAndBackslashesEscapedByCharacter) {
    const std::vector<std::pair<const char*, ByteSequence>> cases = {
        // The escapes that hide earlier lines from whoever prints the log, and a bell.
        {"/d/\x1B[1A\x1B[2Kx\x07", "/d/\\x1b[1A\\x1b[2Kx\\x07"},
        {"\x01\t\x1F", "\\x01\\x09\\x1f"},
        {"/d/a\x7F", "/d/a\\x7f"},
        // C1 controls are four-byte characters: U+0080, U+009B (CSI) and U+009F; U+00A0 and
        // a cut-short form are no controls.
        {"/d/\x81\x30\x81\x30", "/d/\\x80"},
        {"\x81\x30\x83\x37\x81\x30\x84\x31", "\\x9b\\x9f"},
        {"\x81\x30\x84\x32", "\x81\x30\x84\x32"},
        {"\x81\x30\x81",
         "\x84\x31\xA4\x37"
         "0\x84\x31\xA4\x37"},
        // A two-byte character whose trail byte is a backslash, "~" or "n" stays whole.
        {"/d/\x95\x5C.txt", "/d/\x95\x5C.txt"},
        {"/d/\x81\x7E\xB1\x6E", "/d/\x81\x7E\xB1\x6E"},
        // A lone lead byte or digit does not swallow the control after it.
        {"/d/\xB0\x1B", "/d/\x84\x31\xA4\x37\\x1b"},
        {"\x81\x30\x1B",
         "\x84\x31\xA4\x37"
         "0\\x1b"},
        {"\x80\xFF\\", "\x84\x31\xA4\x37\x84\x31\xA4\x37\\\\"},
        // The text of an escape in a path reads as that text, never as the escape.
        {"/d/a\\x1b", "/d/a\\\\x1b"},
        {"D:\\\xCE\xC4\\n", "D:\\\\\xCE\xC4\\\\n"},
        {"\\\x1B", "\\\\\\x1b"},
    };
    for (const auto& [record, escaped] : cases) {
        SCOPED_TRACE(testing::PrintToString(ByteText(record)));
        const ByteSequence line = renameLogLine(record);
        EXPECT_EQ(line, escaped + "\r\n");
        EXPECT_TRUE(std::none_of(line.begin(), line.end() - 2, [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
        }));
    }
}

class FakeStore : public LogStore {
public:
    bool result = true;
    std::vector<ByteSequence> appended;
    bool append(const ByteSequence& line) override {
        appended.push_back(line);
        return result;
    }
};

TEST(AppendRenameLogTest, HandsTheStoreOneLine) {
    FakeStore store;
    appendRenameLog("/d/a\xA1\xFA/d/b", store);
    EXPECT_EQ(store.appended, std::vector<ByteSequence>{"/d/a\xA1\xFA/d/b\r\n"});
}

TEST(AppendRenameLogTest, AFailedWriteIsNotRetried) {
    FakeStore store;
    store.result = false;
    appendRenameLog("/d/a\n\xA1\xFA/d/b", store);
    EXPECT_EQ(store.appended, std::vector<ByteSequence>{"/d/a\\n\xA1\xFA/d/b\r\n"});
}

}  // namespace
