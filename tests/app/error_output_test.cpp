#include "app/error_output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ErrorOutputTest, ControlCharactersAreWrittenEscaped) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"plain text, 文件 and ✓", "plain text, 文件 and ✓"},
        // A terminal title set from an argument: ESC ] 0 ; … BEL.
        {"unknown option '-\x1b]0;TITLE\a'", "unknown option '-\\x1B]0;TITLE\\x07'"},
        {"line\nbreak\r\ttab", "line\\x0Abreak\\x0D\\x09tab"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7F"},
        // CSI as a C1 control, in its UTF-8 form; U+00A0 is no control.
        {"c1\xc2\x9b"
         "31m \xc2\xa0",
         "c1\\xC2\\x9B31m \xc2\xa0"},
        // Bytes that are no UTF-8: a lone CSI, a cut sequence, an overlong slash, a surrogate.
        {"\x9b"
         "31m",
         "\\x9B31m"},
        {"cut \xe6\x96", "cut \\xE6\\x96"},
        {"\xc0\xaf", "\\xC0\\xAF"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeControls(c.text), c.written) << c.written;
}

TEST(ErrorOutputTest, OneMessageIsOneLine) {
    testing::internal::CaptureStderr();
    writeErrorLine("vantorel: 'a\nb' \x1b[2J");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vantorel: 'a\\x0Ab' \\x1B[2J\n");
}

}  // namespace
