#include "engine/natural_order.h"

namespace {

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

unsigned char folded(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The run of digits that starts at i, without its leading zeros; i moves past the run.
std::string_view digitRun(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == '0') ++i;
    const std::size_t start = i;
    while (i < text.size() && isDigit(static_cast<unsigned char>(text[i]))) ++i;
    return text.substr(start, i - start);
}

}  // namespace

int naturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[j]);
        if (isDigit(x) && isDigit(y)) {
            const std::string_view left = digitRun(a, i);
            const std::string_view right = digitRun(b, j);
            // Without leading zeros, the longer run is the larger number.
            if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
            if (const int order = left.compare(right); order != 0) return order < 0 ? -1 : 1;
            continue;
        }
        if (x >= 0x80 && y >= 0x80) {
            // Two-byte characters compare by both bytes; a lone last byte sorts first.
            if (x != y) return x < y ? -1 : 1;
            const bool moreA = i + 1 < a.size();
            const bool moreB = j + 1 < b.size();
            if (moreA != moreB) return moreA ? 1 : -1;
            if (moreA) {
                const auto x2 = static_cast<unsigned char>(a[i + 1]);
                const auto y2 = static_cast<unsigned char>(b[j + 1]);
                if (x2 != y2) return x2 < y2 ? -1 : 1;
            }
            i += moreA ? 2 : 1;
            j += moreB ? 2 : 1;
            continue;
        }
        if (folded(x) != folded(y)) return folded(x) < folded(y) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}
