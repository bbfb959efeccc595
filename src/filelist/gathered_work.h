#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/batch_record.h"
#include "engine/byte_text.h"
#include "platform/list_roots.h"
#include "platform/rename_history.h"

// The work the user gathered: the folders the list was gathered in, each held from the moment it
// was listed, the last batch with the folders it ran in, and the user's rename history. A new
// Find or drop starts a new list in new folders; what Ctrl+Z takes back still resolves beneath
// its own: held since the batch in this run, held again (if still the same folder) after a
// restart.
class GatheredWork {
public:
    // The history in the user's state folder.
    GatheredWork();
    // The history in `historyFolder`; none when it is empty.
    explicit GatheredWork(const std::string& historyFolder);
    ~GatheredWork();
    GatheredWork(const GatheredWork&) = delete;
    GatheredWork& operator=(const GatheredWork&) = delete;

    // The folders the rows of the list lie in, as held.
    const ListRoots& roots() const { return roots_; }

    // A scan of the folder starts a new list; false when the folder cannot be opened.
    bool startScan(const ByteText& folder);
    // The same, with the folder held already (off the window's thread).
    void startScan(ListRoots held);
    // Dropped files start a new list, each file in its own folder.
    void startDrop(const ByteText& droppedPathText);
    // Files added to the list: each lies in a held folder, the scanned one or its own.
    void addFiles(const ByteText& droppedPathText);

    // A batch starts over the list: it replaces what Ctrl+Z takes back without a history, and
    // begins the batch's entry in the history.
    BatchRecord& startBatch();
    const BatchRecord& lastBatch() const { return lastBatch_; }
    // Ctrl+Z without a history takes the last batch, with its folders, once; the list then
    // holds its rows again, beneath those folders.
    struct Batch {
        BatchRecord record;
        ListRoots roots;
    };
    Batch takeLastBatch();
    // The history could not keep the last batch: Ctrl+Z takes it back from here, before any
    // batch the history holds, until another batch runs.
    void markLastBatchNotKept() { lastBatchNotKept_ = !lastBatch_.empty(); }
    bool lastBatchNotKept() const { return lastBatchNotKept_; }

    // The user's history: null when it cannot be kept (no private state folder).
    RenameHistory* history() {
        return history_ && history_->available() ? history_.get() : nullptr;
    }
    // The newest batch in effect (or the last one taken back), loaded to be taken back (done
    // again), its entry in the history begun, with the folders it ran in; the list's folders
    // become those. `lost` counts the folders that are no longer the ones the batch ran in.
    struct Stored {
        StoredBatch batch;
        ListRoots roots;
        int lost = 0;
    };
    std::optional<Stored> startUndo();
    std::optional<Stored> startRedo();
    // Why the last startUndo() or startRedo() gave nothing although there was a batch to take
    // back (do again): the history could not begin its entry. None otherwise.
    HistoryTrouble refusedBy() const { return refusedBy_; }

private:
    // The batches whose folders stay held for Ctrl+Z and redo in this run.
    static constexpr std::size_t kHeldBatches = 8;
    std::optional<Stored> startFromHistory(bool redo);
    void keepHeld(int64_t id, const ListRoots& roots);

    ListRoots roots_;
    BatchRecord lastBatch_;
    ListRoots batchRoots_;
    std::unique_ptr<RenameHistory> history_;
    // The folders of each batch of this run, still held: they serve its undo and redo.
    std::map<int64_t, ListRoots> heldRoots_;
    // The history's id of lastBatch_, while no undo or redo has changed that batch since: its
    // undo then needs nothing read back.
    int64_t lastBatchId_ = 0;
    bool lastBatchNotKept_ = false;
    HistoryTrouble refusedBy_ = HistoryTrouble::None;
};
