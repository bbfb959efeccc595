#pragma once

#include <cstdint>

#include "engine/rename_preview.h"
#include "engine/rename_rules.h"
#include "ui/row_texts.h"

class FileList;

// The names a row's reason is told with: the earlier row that takes its new path, by its file
// name (the list shows no row numbers), and the keyword its base name lacks in a keyword mode.
ReasonNames reasonNames(const FileList& list, int32_t row, PreviewOutcome outcome, int32_t takenBy,
                        const RenameSettings& settings);
