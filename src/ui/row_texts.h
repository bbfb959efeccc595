#pragma once

#include <QString>

#include "engine/file_row.h"
#include "engine/rename_failure.h"
#include "engine/rename_preview.h"

// The words the list uses for what a batch did or would do with a row, in Chinese like the
// window. Every text begins with a line that holds no path, so a path is never taken for markup.

// Why a rename failed: "目标已存在", ..., or the OS's own text.
QString failureText(const RenameResult& result);
// The note of a row whose rename failed in the last batch.
QString batchFailureNote(const RenameResult& result);
// The note of a row whose file could not be moved back; stuckAt is where the file still is.
QString reverseFailureNote(const RenameResult& result, const ByteText& stuckAt);
// A row's tooltip: its note (if any), what the next batch would do, the full old path and the
// new path.
QString previewToolTip(const FileRow& row, const RenamePreview& preview, const QString& note);
