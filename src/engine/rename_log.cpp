#include "engine/rename_log.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/gb18030_characters.h"

const ByteText kRenameLogName(
    "\xC1\xD9\xCA\xB1\xC8\xD5\xD6\xBE\xCE\xC4\xBC\xFE\xA3\xAC\xC8\xF4\xB2\xBB\xD3\xC3\xC7\xEB"
    "\xC9\xBE\xB3\xFD\xBC\xB4\xBF\xC9.ini");

namespace {

// The C1 control (U+0080..U+009F) that a four-byte character stands for, or -1. GB18030 gives
// them the first 32 four-byte codes, 81 30 81 30 to 81 30 84 31, in order.
int c1Control(std::string_view character) {
    if (character.size() != 4 || character[0] != '\x81' || character[1] != '\x30') return -1;
    const int index = (static_cast<unsigned char>(character[2]) - 0x81) * 10 +
                      (static_cast<unsigned char>(character[3]) - 0x30);
    return index < 32 ? 0x80 + index : -1;
}

// U+FFFD in GB18030.
constexpr std::string_view kReplacementCharacter = "\x84\x31\xA4\x37";

void appendHexEscape(ByteSequence& line, int code) {
    static constexpr char kHex[] = "0123456789abcdef";
    line += "\\x";
    line += kHex[code >> 4];
    line += kHex[code & 0xF];
}

}  // namespace

ByteSequence renameLogLine(const ByteText& record) {
    const std::string_view text = record.view();
    ByteSequence line;
    line.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        // Printable ASCII but the backslash stands for itself: taken a run at a time.
        const std::size_t plain = static_cast<std::size_t>(
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                         [](char c) {
                             const auto byte = static_cast<unsigned char>(c);
                             return byte < 0x20 || byte >= 0x7F || byte == '\\';
                         }) -
            text.begin());
        line.append(text.substr(at, plain - at));
        at = plain;
        if (at == text.size()) break;
        const std::size_t length = gb18030CharacterLength(text, at);
        const std::string_view character = text.substr(at, length);
        at += length;
        const auto first = static_cast<unsigned char>(character[0]);
        if (length == 1 && first == '\r') {
            line += "\\r";
        } else if (length == 1 && first == '\n') {
            line += "\\n";
        } else if (length == 1 && first == '\\') {
            line += "\\\\";
        } else if (length == 1 && (first < 0x20 || first == 0x7F)) {
            appendHexEscape(line, first);
        } else if (const int control = c1Control(character); control >= 0) {
            appendHexEscape(line, control);
        } else if (length == 1 && first >= 0x80) {
            // A byte that starts no character would become U+FFFD in the file all the same;
            // written as it is, it would take the backslash of an escape after it for its trail.
            line += kReplacementCharacter;
        } else {
            line += character;
        }
    }
    line += "\r\n";
    return line;
}

void appendRenameLog(const ByteText& record, LogStore& store) {
    store.append(renameLogLine(record));
}
