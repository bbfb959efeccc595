#pragma once

#include <QWidget>

#include "app/command_line.h"

// Applies the look the command line asked for through the toolkit's API, once it has started:
// the style, the layout's direction and the window's icon. What cannot be applied is said on
// standard error, and the window shows as it would without it.
void applyLook(const LookOptions& look);

// Moves the shown window to the place the geometry asked for, if it asked for one. Negative
// numbers count from the right and bottom edges, as X11's geometries do.
void placeWindow(QWidget& window, const LookOptions& look);
