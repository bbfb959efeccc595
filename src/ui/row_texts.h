#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "engine/file_row.h"
#include "engine/rename_failure.h"
#include "engine/rename_preview.h"
#include "engine/undo_batch.h"

// The words the list uses for what a batch did or would do with a row, in Chinese like the
// window. Every text begins with a line that holds no path, so a path is never taken for markup.

// Why a rename failed: "目标已存在", ..., or the OS's reason in Chinese.
QString failureText(const RenameResult& result);
// The note of a row whose rename failed in the last batch.
QString batchFailureNote(const RenameResult& result);
// The note of a row that was not taken back: the entry at the new path is another one, or the
// reverse rename failed (and where the file still is, when that is known).
QString reverseFailureNote(const ReverseFailure& failure);

// What the next batch would do with a row, in one line. takenBy is the row (from 0) that takes
// the new path first; provisional marks a line worked out from the row alone, before the dry
// run has checked it against the rows above it; character is the one a file system refuses.
QString previewLine(PreviewOutcome outcome, bool folderChanges, int32_t takenBy, bool provisional,
                    char32_t character = 0);
// Why the next batch would not rename a row, in a few words ("目标已存在").
QString shortReason(PreviewOutcome outcome, char32_t character = 0);
// A row's tooltip: that line, the full old path and the new path, then the row's note from the
// last batch (if any), apart from the rest.
QString previewToolTip(const FileRow& row, const QString& line, const ByteText& newPath,
                       const QString& note);
// RenameButton's summary of the next batch: how many rows will be renamed, how many will not,
// with a count for each reason.
QString batchSummary(const std::array<int64_t, kPreviewOutcomes>& counts);
