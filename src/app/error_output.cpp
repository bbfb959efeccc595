/*
 * Writes messages to standard error with control characters and invalid UTF-8 turned into \xNN.
 * escapeControls copies printable ASCII and whole valid UTF-8 sequences and escapes the rest.
 * writeErrorLine adds a line end and flushes, and escapeToolkitMessages sends Qt's formatted
 * messages down the same path.
 */
#include "app/error_output.h"

#include <QMessageLogContext>
#include <QString>
#include <cstdio>

namespace {

void appendEscaped(std::string& out, unsigned char byte) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// The length of the valid UTF-8 sequence at the start of text, or 0 where none begins there.
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Leads 0x80 to 0xC1 and 0xF5 upward fall to the else: stray continuation bytes, overlong
    // two-byte leads and leads past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 the second byte must be A0 or more, or the form is overlong; after ED at most
        // 9F, or it is a surrogate. F0 and F4 below bound overlong forms and U+10FFFF the same
        // way.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid, so its lead byte is escaped
    // alone.
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

void writeToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The toolkit's pattern (QT_MESSAGE_PATTERN) still shapes the line.
    writeErrorLine(qFormatLogMessage(type, context, text).toStdString());
}

}  // namespace

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7F) {
            appendEscaped(out, byte);
            ++at;
            continue;
        }
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        const std::size_t length = utf8Length(text.substr(at));
        // U+0080 to U+009F are the C1 controls, which some terminals obey.
        const bool c1 =
            length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (length == 0 || c1) {
            // For invalid input only the one byte is escaped, so a valid character right after it
            // is still copied as it is.
            const std::size_t bytes = c1 ? 2 : 1;
            for (std::size_t i = 0; i < bytes; ++i) {
                appendEscaped(out, static_cast<unsigned char>(text[at + i]));
            }
            at += bytes;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

void writeErrorLine(std::string_view message) {
    const std::string line = escapeControls(message) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    // Flushed at once, so a line written just before _exit, which skips stdio's buffers, still
    // appears.
    std::fflush(stderr);
}

void escapeToolkitMessages() {
    qInstallMessageHandler(writeToolkitMessage);
}
