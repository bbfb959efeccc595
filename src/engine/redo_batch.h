#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/batch_record.h"
#include "engine/batch_rename.h"
#include "engine/row_fate.h"
#include "engine/undo_batch.h"

// Does a batch that was taken back once more, first row first as the batch did it. `record`
// holds every row of the batch; a row marked renamed is one the undo moved back: its path, its
// new path, and the entry the undo left at its path. Such a row is moved again only while that
// entry is still there; every other row stays in the list, with the reason the batch kept it
// (`kept`, by row index) or the reason it cannot be done again. Each move is logged as the
// batch logged it.
class RedoRun {
public:
    using Kept = std::vector<std::pair<std::size_t, RowFate>>;
    // kept: in row order. The ports are one object's two faces: the window's list and disk.
    RedoRun(const BatchRecord& record, Kept kept, BatchPorts& batch, UndoPorts& undo);

    bool done() const { return done_; }
    int64_t stepsMade() const { return made_; }
    int64_t stepCount() const { return static_cast<int64_t>(record_.size()); }
    void step();

private:
    const BatchRecord& record_;
    Kept kept_;
    std::size_t nextKept_ = 0;
    BatchPorts& batch_;
    UndoPorts& undo_;
    BatchRecord::Cursor at_;
    bool started_ = false;
    bool done_ = false;
    int64_t made_ = 0;
};
