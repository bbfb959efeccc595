#include "engine/name_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using F = RenameFailure;

std::string times(const std::string& text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
}

const NameRules kWindows = windowsNameRules();
// ext4 and tmpfs: any byte but "/" and NUL, up to 255 bytes.
const NameRules kLinux = NameRules();

struct Case {
    std::string name;  // UTF-8
    NameRules rules;
    F failure;
    char32_t character;
};

TEST(NameRulesTest, EachRuleAtItsEdges) {
    const std::vector<Case> cases = {
        // Every character Windows refuses, and the first one of several is the one named.
        {"a:b.txt", kWindows, F::ForbiddenCharacter, ':'},
        {"a*b.txt", kWindows, F::ForbiddenCharacter, '*'},
        {"a?b.txt", kWindows, F::ForbiddenCharacter, '?'},
        {"a\"b.txt", kWindows, F::ForbiddenCharacter, '"'},
        {"a<b.txt", kWindows, F::ForbiddenCharacter, '<'},
        {"a>b.txt", kWindows, F::ForbiddenCharacter, '>'},
        {"a|b.txt", kWindows, F::ForbiddenCharacter, '|'},
        {"a\\b.txt", kWindows, F::ForbiddenCharacter, '\\'},
        {"a\x01"
         "b.txt",
         kWindows, F::ForbiddenCharacter, 0x01},
        {"a\x1f"
         "b.txt",
         kWindows, F::ForbiddenCharacter, 0x1f},
        {"文|文:.txt", kWindows, F::ForbiddenCharacter, '|'},
        // A character before a trailing dot is the reason given.
        {"a:.", kWindows, F::ForbiddenCharacter, ':'},
        // Near them, and fine: DEL, a full-width colon, brackets, "$".
        {"a\x7f"
         "b.txt",
         kWindows, F::None, 0},
        {"a\xEF\xBC\x9A"
         "b [1] $.txt",
         kWindows, F::None, 0},
        // Device names, with any extension and in any case; their neighbours are fine.
        {"CON", kWindows, F::ReservedName, 0},
        {"con.txt", kWindows, F::ReservedName, 0},
        {"Nul.tar.gz", kWindows, F::ReservedName, 0},
        {"prn.", kWindows, F::TrailingDotOrSpace, 0},
        {"AUX.jpg", kWindows, F::ReservedName, 0},
        {"COM1.txt", kWindows, F::ReservedName, 0},
        {"lpt9", kWindows, F::ReservedName, 0},
        {"COM\xC2\xB9.txt", kWindows, F::ReservedName, 0},
        {"COM0.txt", kWindows, F::None, 0},
        {"COM10.txt", kWindows, F::None, 0},
        {"LPT.txt", kWindows, F::None, 0},
        {"CONX.txt", kWindows, F::None, 0},
        {"xcon.txt", kWindows, F::None, 0},
        {"my.con.txt", kWindows, F::None, 0},
        // A trailing dot or space; a leading one, or one before the extension, is fine.
        {"a.", kWindows, F::TrailingDotOrSpace, 0},
        {"a.txt ", kWindows, F::TrailingDotOrSpace, 0},
        {"a..", kWindows, F::TrailingDotOrSpace, 0},
        {" a .txt", kWindows, F::None, 0},
        {".hidden", kWindows, F::None, 0},
        // 255 UTF-16 units: a CJK character is one, an emoji two, whatever their bytes.
        {times("文", 255), kWindows, F::None, 0},
        {times("文", 256), kWindows, F::NameTooLongForFileSystem, 0},
        {times("文", 251) + ".txt", kWindows, F::None, 0},
        {times("文", 252) + ".txt", kWindows, F::NameTooLongForFileSystem, 0},
        {times("\xF0\x9F\x98\x80", 125) + ".txt", kWindows, F::None, 0},
        {times("\xF0\x9F\x98\x80", 126) + ".txt", kWindows, F::NameTooLongForFileSystem, 0},
        {times("x", 255), kWindows, F::None, 0},
        {times("x", 256), kWindows, F::NameTooLongForFileSystem, 0},
        // A byte that begins no character, or a character cut short, counts one unit a byte.
        {times("\xFF", 255), kWindows, F::None, 0},
        {times("x", 254) + "\xE6\x96", kWindows, F::NameTooLongForFileSystem, 0},
        // On Linux' own file systems only the length in bytes counts.
        {"a:b*?\"<>|\\.txt", kLinux, F::None, 0},
        {"CON", kLinux, F::None, 0},
        {"a. ", kLinux, F::None, 0},
        {times("文", 85), kLinux, F::None, 0},
        {times("文", 86), kLinux, F::NameTooLongForFileSystem, 0},
        {times("文", 100) + ".txt", kLinux, F::NameTooLongForFileSystem, 0},
        {times("\xF0\x9F\x98\x80", 63), kLinux, F::None, 0},
        {times("\xF0\x9F\x98\x80", 64), kLinux, F::NameTooLongForFileSystem, 0},
    };
    for (const Case& c : cases) {
        const NameVerdict verdict = checkName(c.name, c.rules);
        EXPECT_EQ(verdict.failure, c.failure) << c.name << " (" << c.name.size() << " bytes)";
        EXPECT_EQ(static_cast<uint32_t>(verdict.character), static_cast<uint32_t>(c.character))
            << c.name;
    }
}

}  // namespace
