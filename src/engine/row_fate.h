#pragma once

#include <cstdint>

#include "engine/rename_failure.h"

// How one row of a batch, an undo or a redo ended, as the history keeps it: moved, or kept and
// why. The codes are stored: new ones go at the end.
enum class KeptReason : uint8_t {
    None,           // the row's entry was moved
    Failed,         // the rename was attempted and refused for `failure`
    NoMode,         // no mode was selected
    OutsideLimits,  // the name or the keyword did not give the pieces the mode needs
    Unchanged,      // the new path equals the old one
    EntryReplaced,  // undo or redo: the entry at the path is not the one the batch moved
};

struct RowFate {
    KeptReason kept = KeptReason::None;
    RenameFailure failure = RenameFailure::None;  // for KeptReason::Failed

    bool moved() const { return kept == KeptReason::None; }
};
