#pragma once

// Makes the work list readable by assistive technology: FileListView is exposed as a table of
// its rows, two columns with their header captions. Qt's own accessible tables only serve the
// stock item views. Safe to call more than once.
void installFileListAccessibility();
