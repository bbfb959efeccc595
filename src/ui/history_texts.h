#pragma once

#include <QString>

#include "platform/rename_history.h"

// The words for the rename history: what Ctrl+Z and Ctrl+Shift+Z would do, that there is
// nothing for them, and what the start found.

// "Ctrl+Z：撤销 12-13 01:10 的改名，199 个文件".
QString undoHintText(const HistoryEntry& batch);
// "Ctrl+Shift+Z：重做 12-13 01:10 的改名，199 个文件".
QString redoHintText(const HistoryEntry& batch);
QString nothingToUndoText();
QString nothingToRedoText();
// A batch (or an undo, a redo) the last run left unfinished: the history holds its rows up to
// the last slice it wrote; the renames of that slice may be missing from it.
QString cutShortText(const HistoryEntry& entry);
// The history file was damaged or not ours: kept aside at `path`, a new one begun.
QString setAsideText(const QString& path);
// Some folders a batch ran in are no longer the ones it ran in: their rows stay.
QString foldersLostText(int lost);
