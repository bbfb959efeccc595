#pragma once

#include <QColor>

class QPalette;

// The colours of a list row that would not be renamed, or would move to another folder: dark
// red on light orange over a light list, light red on dark brown over a dark one. Either way
// the text keeps a contrast of at least 4.5:1 to its background and stands out from the rows
// drawn in the palette's own colours.
struct WarningColours {
    QColor text;
    QColor background;
};
WarningColours warningColours(const QPalette& palette);

// The contrast ratio of two colours, 1 to 21, by their relative luminance.
double contrastRatio(const QColor& a, const QColor& b);
