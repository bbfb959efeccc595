/*
 * Chooses warning row colours by the relative luminance of the palette's list base, the same
 * luminance that gives two colours' contrast ratio.
 */
#include "ui/warning_colours.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Adding 0.05 to both keeps the ratio finite for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

WarningColours warningColours(const QPalette& palette) {
    const bool darkList = luminance(palette.color(QPalette::Base)) < 0.18;
    if (darkList) return {QColor(255, 180, 160), QColor(74, 34, 0)};
    return {QColor(160, 0, 0), QColor(255, 236, 196)};
}
