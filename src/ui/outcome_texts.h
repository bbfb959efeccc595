#pragma once

#include <QString>
#include <cstdint>

class BatchRecord;
class FileList;

// The sentences the status line says when a piece of work has ended, with the key that takes
// it back (or does it again) where there is one.

// "找到 194 个文件".
QString foundText(int64_t found);
// No file found: where the search looked, and for which mark (none: every file).
QString noneFoundText(const QString& folder, const QString& mark);
// What the list holds after a change no outcome told of (a drop, rows taken out).
QString listedText(int64_t rows);
// "已改名 1,204 个，未改名 3 个".
QString batchOutcomeText(int64_t renamed, int64_t kept);
// "已撤销 1,204 个，未撤销 3 个".
QString undoOutcomeText(int64_t reversed, int64_t failed);

// A batch's (or a redo's) outcome: its renamed rows against the rest, and Ctrl+Z when it
// renamed any.
QString batchOutcome(int64_t renamed, int64_t kept);
QString batchOutcome(const BatchRecord& batch);
// A Ctrl+Z's outcome: the list holds the batch's rows again, and a row whose file could not
// be moved back carries a note saying so. Ctrl+Shift+Z when it took any back and the history
// can do it again.
QString undoOutcome(int64_t reversed, int64_t failed, bool redoable);
QString undoOutcome(const BatchRecord& batch, const FileList& list, bool redoable);
