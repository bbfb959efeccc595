/*
 * Decides whether a new file name, spelled in UTF-8, fits a folder's NameRules. checkName walks
 * the name with nextCharacter looking for refused characters, then tests the last byte, the
 * device-name stem and the length in the rules' unit, and returns at the first refusal. nameLength
 * uses the same decoder, so a byte that begins no valid character counts as one unit in both.
 */
#include "engine/name_rules.h"

#include <array>

namespace {

// The next character of UTF-8 text at `at`, and how many bytes it takes; a byte that begins
// no valid character is a character of its own.
char32_t nextCharacter(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    length = 1;
    std::size_t more = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
    }
    // A lead byte that starts no sequence, or a sequence whose last byte (index at + more) would
    // lie past the text, comes back as itself with length 1.
    if (more == 0 || at + more >= text.size()) return lead;
    // The lead keeps 5, 4 or 3 payload bits. For C3 A9 the lead gives 3, then (3 << 6) | 0x29 =
    // 0xE9.
    char32_t value = lead & (0x3F >> more);
    for (std::size_t i = 1; i <= more; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return lead;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    length = more + 1;
    return value;
}

bool forbiddenCharacter(char32_t c) {
    switch (c) {
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
        case '\\':
            return true;
        default:
            return c >= 1 && c < 0x20;
    }
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the text begins with the three upper-case letters, case ignored.
bool is3(std::string_view text, const char* letters) {
    // Reads three bytes without a bounds check, so callers must pass at least three.
    return asciiUpper(text[0]) == letters[0] && asciiUpper(text[1]) == letters[1] &&
           asciiUpper(text[2]) == letters[2];
}

// Whether the name, up to its first ".", is a device name of Windows (case ignored).
bool reservedName(std::string_view name) {
    // find gives npos for a name without a dot, and substr then keeps the whole name. "con.txt"
    // has the stem "con", which matches CON.
    const std::string_view stem = name.substr(0, name.find('.'));
    const auto is = [&](std::string_view device) {
        if (stem.size() != device.size()) return false;
        for (std::size_t i = 0; i < stem.size(); ++i) {
            if (asciiUpper(stem[i]) != device[i]) return false;
        }
        return true;
    };
    static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
    for (const std::string_view device : kDevices) {
        if (is(device)) return true;
    }
    // COM1 to COM9 and LPT1 to LPT9, the superscripts ¹ ² ³ counted as digits too.
    if (stem.size() < 4 || !(is3(stem, "COM") || is3(stem, "LPT"))) return false;
    // The size check guards is3's reads. After the three letters there must be exactly one digit
    // from 1 to 9, or one of the two-byte superscripts, so "COM10" and "COM0" are accepted.
    const std::string_view digit = stem.substr(3);
    return (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') || digit == "\xC2\xB9" ||
           digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

}  // namespace

NameRules windowsNameRules(uint32_t longest) {
    NameRules rules;
    rules.forbidsCharacters = rules.forbidsReserved = rules.forbidsTrailing = true;
    rules.unit = NameRules::Unit::Utf16;
    rules.longest = longest;
    return rules;
}

uint32_t nameLength(std::string_view osName, NameRules::Unit unit) {
    if (unit == NameRules::Unit::Bytes) return static_cast<uint32_t>(osName.size());
    uint32_t units = 0;
    for (std::size_t at = 0, length = 0; at < osName.size(); at += length) {
        // A code point at or above 0x10000 needs a surrogate pair. A four-byte character therefore
        // counts 2, while a two-byte one counts 1 here against 2 in Bytes.
        units += nextCharacter(osName, at, length) >= 0x10000 ? 2 : 1;
    }
    return units;
}

NameVerdict checkName(std::string_view osName, const NameRules& rules) {
    NameVerdict verdict;
    // A name with several faults reports the forbidden character, because that check runs before
    // the trailing, reserved and length checks.
    if (rules.forbidsCharacters) {
        for (std::size_t at = 0, length = 0; at < osName.size(); at += length) {
            const char32_t c = nextCharacter(osName, at, length);
            if (forbiddenCharacter(c)) {
                verdict.failure = RenameFailure::ForbiddenCharacter;
                verdict.character = c;
                return verdict;
            }
        }
    }
    if (rules.forbidsTrailing && !osName.empty() &&
        (osName.back() == '.' || osName.back() == ' ')) {
        verdict.failure = RenameFailure::TrailingDotOrSpace;
        return verdict;
    }
    if (rules.forbidsReserved && reservedName(osName)) {
        verdict.failure = RenameFailure::ReservedName;
        return verdict;
    }
    if (nameLength(osName, rules.unit) > rules.longest) {
        verdict.failure = RenameFailure::NameTooLongForFileSystem;
    }
    return verdict;
}
