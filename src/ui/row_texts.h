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

// What a reason names of what the user sees: the file name of the earlier row that takes the
// new path first, and the keyword of a keyword mode that the row's base name does not hold.
struct ReasonNames {
    QString takenBy;
    QString missingKeyword;
    char32_t character = 0;  // the one the folder's file system refuses in the new name
};

// What the next batch would do with a row, in one line; provisional marks a line worked out
// from the row alone, before the dry run has checked it against the rows above it.
QString previewLine(PreviewOutcome outcome, bool folderChanges, const ReasonNames& names,
                    bool provisional);
// Why the next batch would not rename a row, in a few words ("目标已存在").
QString shortReason(PreviewOutcome outcome, const ReasonNames& names = {});
// A row's tooltip: that line, the full old path and the new path, then the row's note from the
// last batch (if any), apart from the rest.
QString previewToolTip(const FileRow& row, const QString& line, const ByteText& newPath,
                       const QString& note);
// RenameButton's summary of the next batch: how many rows will be renamed, how many will not,
// with a count for each reason.
QString batchSummary(const std::array<int64_t, kPreviewOutcomes>& counts);
