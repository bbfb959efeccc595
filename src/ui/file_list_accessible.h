#pragma once

// Makes the work list readable by assistive technology: FileListView is exposed as a table of
// its rows, its columns in the order they stand on screen, with their header captions. Qt's own
// accessible tables only serve the stock item views. Safe to call more than once.
void installFileListAccessibility();
