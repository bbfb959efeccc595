#pragma once

#include <cstddef>
#include <string_view>

// The length of the GB18030 character at `at`: 2 for a lead byte with a trail byte, 4 for the
// four-byte form, else 1. A lead byte without a valid trail stands alone, so that the byte
// after it (a control byte, say) is taken as a character of its own.
inline std::size_t gb18030CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const auto inRange = [](unsigned char value, unsigned char low, unsigned char high) {
        return value >= low && value <= high;
    };
    if (!inRange(byte(0), 0x81, 0xFE)) return 1;
    if (inRange(byte(1), 0x40, 0x7E) || inRange(byte(1), 0x80, 0xFE)) return 2;
    if (inRange(byte(1), 0x30, 0x39) && inRange(byte(2), 0x81, 0xFE) &&
        inRange(byte(3), 0x30, 0x39)) {
        return 4;
    }
    return 1;
}
