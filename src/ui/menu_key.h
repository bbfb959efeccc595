#pragma once

class QAbstractItemView;

// Shift+F10 opens the list's context menu, as the Menu key does (and as it does in file
// managers): at the current row, or at the list's top when no row is current.
void openMenuOnShiftF10(QAbstractItemView& view);
