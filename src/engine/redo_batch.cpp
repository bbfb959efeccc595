/*
 * Replays a batch that was taken back, one row per step(), in the batch's own row order. The first
 * step clears the window's list. Each step reads the next record row and settles its fate. A row
 * the undo did not move back takes its reason from `kept` or counts as replaced. A moved-back row
 * is renamed again only if it is not blocked and the recorded entry still has its path, and each
 * rename record is logged. Every row not moved is listed again, either as replaced or through
 * keepRow with its outcome.
 */
#include "engine/redo_batch.h"

#include "engine/text_ops.h"

RedoRun::RedoRun(const BatchRecord& record, Kept kept, BatchPorts& batch, UndoPorts& undo)
    : record_(record), kept_(std::move(kept)), batch_(batch), undo_(undo) {
    // An incomplete or empty record makes the run done from the start, so step() returns at once
    // and the list is never cleared.
    done_ = !record.complete() || record.empty();
}

void RedoRun::step() {
    if (done_) return;
    if (!started_) {
        // The list shows what the batch left, as the batch itself would: the rows it keeps.
        started_ = true;
        // Cleared only once, before the first row, so the appendRow and keepRow calls below build
        // the list from empty.
        undo_.clearList();
    }
    ++made_;
    // Read before next() moves the cursor on, so it is the index of the row this step handles.
    const std::size_t index = at_.index();
    const BatchRecord::Entry entry = record_.next(at_);
    FileRow row{ByteText(entry.name), ByteText(entry.path)};
    RowFate fate;
    RenameResult result;
    while (nextKept_ < kept_.size() && kept_[nextKept_].first < index) ++nextKept_;
    if (!entry.renamed) {
        // Kept by the batch (or never moved back): the batch's reason stands.
        if (nextKept_ < kept_.size() && kept_[nextKept_].first == index) {
            fate = kept_[nextKept_].second;
        } else {
            fate.kept = KeptReason::EntryReplaced;
        }
    } else {
        const ByteText newPath(entry.newPath);
        const RenameFailure blocked = undo_.rowBlocked(row.path);
        if (blocked != RenameFailure::None) {
            fate = {KeptReason::Failed, blocked};
        } else if (undo_.entryAt(row.path, row.path) != std::optional<EntryId>(entry.moved)) {
            fate.kept = KeptReason::EntryReplaced;
        } else {
            // The very entry the batch moved, found there just now, whatever its kind.
            result = batch_.renameFile(row.path, newPath, ListedAs::Unknown);
            for (const ByteText& record : renameRecords(row.path, newPath, result)) {
                batch_.appendRenameLog(record);
            }
            if (!result.renamed()) fate = {KeptReason::Failed, result.failure};
        }
        // Reported for every moved-back row, moved or not; when no rename ran, result.moved is
        // still the default EntryId.
        batch_.rowDone(index, row, newPath, fate, result.moved);
    }
    if (!fate.moved()) {
        if (fate.kept == KeptReason::EntryReplaced) {
            ReverseFailure failure;
            failure.entryReplaced = true;
            undo_.appendRow(std::move(row), &failure);
        } else {
            const RowOutcome outcome = fate.kept == KeptReason::NoMode      ? RowOutcome::NoMode
                                       : fate.kept == KeptReason::Unchanged ? RowOutcome::Unchanged
                                       : fate.kept == KeptReason::Failed
                                           ? RowOutcome::Failed
                                           : RowOutcome::OutsideLimits;
            // A blocked row never ran a rename, so result.failure is still None and the blocked
            // reason is copied in; a refused rename keeps its own result.
            if (fate.kept == KeptReason::Failed && result.failure == RenameFailure::None) {
                result.failure = fate.failure;
            }
            batch_.keepRow(std::move(row), outcome, result);
        }
    }
    // Done once the cursor has passed the last row.
    done_ = at_.index() == record_.size();
}
