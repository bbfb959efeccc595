#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "engine/byte_text.h"

// The program keeps every text in GB18030; the OS speaks UTF-8 and the widgets QString.
// Each conversion says whether it was exact: an inexact result is only fit for display.

template <typename T>
struct Converted {
    T value;
    bool exact = true;
};

// UTF-8 bytes from the OS -> GB18030. Inexact when the bytes are not valid UTF-8 or hold a 0.
Converted<ByteText> utf8ToGb18030(std::string_view utf8);
// The same conversion appended to out, only when it is exact (out is left as it was otherwise).
bool appendUtf8AsGb18030(std::string_view utf8, std::string& out);
// True when the bytes are ASCII, which both code pages spell alike: no conversion needed.
bool sameInUtf8(std::string_view bytes);
// GB18030 -> UTF-8 bytes for the OS. Inexact when the bytes are not valid GB18030.
Converted<std::string> gb18030ToUtf8(const ByteText& text);
// The same conversion appended to out, for a text only to be read (the log): undecodable bytes
// become U+FFFD, and nothing checks that the way back gives the same bytes.
void appendGb18030AsUtf8(std::string_view text, std::string& out);

// For the widgets. Undecodable bytes become U+FFFD in an inexact result.
Converted<QString> gb18030ToQString(const ByteText& text);
// Inexact when the string holds a lone surrogate or U+0000 (which a ByteText cannot hold).
Converted<ByteText> qStringToGb18030(const QString& text);
