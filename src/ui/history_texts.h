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
// The history lacks entries it held before (its file emptied, its WAL deleted).
QString newestLostText();
// The history file was damaged or not ours: kept aside at `path`, a new one begun.
QString setAsideText(const QString& path);
// The history could not keep the run (a lock another program held, a full disk...): the files
// were renamed all the same, and Ctrl+Z in this window still takes a batch back.
QString historyNotKeptText(HistoryTrouble trouble);
// Why the history could not keep the run: "改名历史被另一个程序锁住".
QString historyTroubleText(HistoryTrouble trouble);
// Some folders a batch ran in are no longer the ones it ran in: their rows stay.
QString foldersLostText(int lost);
