#include "engine/undo_batch.h"

#include "engine/batch_rename.h"
#include "engine/text_ops.h"

UndoRun::UndoRun(const BatchRecord& record, UndoPorts& ports)
    : record_(record), ports_(ports), at_(record.pastLast()) {
    done_ = !record.complete() || record.empty();
    // Every row is listed again; the renamed ones are reversed first. Counting those needs no
    // walk: a step over a row that was not renamed is as quick as a test.
    count_ = done_ ? 0 : 2 * static_cast<int64_t>(record.size());
}

void UndoRun::step() {
    if (done_) return;
    ++made_;
    if (listing_) {
        listOne();
    } else {
        reverseOne();
    }
}

void UndoRun::reverseOne() {
    const BatchRecord::Entry entry = record_.previous(at_);
    if (entry.renamed) {
        const ByteText oldPath(entry.path);
        const ByteText newPath(entry.newPath);
        ReverseFailure failure;
        RowFate fate;
        EntryId moved;
        const RenameFailure blocked = ports_.rowBlocked(oldPath);
        EntryId expected = entry.moved;
        UnsettledRow unsettled;
        if (blocked == RenameFailure::None && expected == EntryId()) {
            unsettled = ports_.findUnsettled(oldPath, newPath);
            expected = unsettled.id;
        }
        if (unsettled.at == UnsettledRow::At::Old) {
            // Never renamed: the row is listed again where it is, with nothing to take back.
        } else if (blocked != RenameFailure::None) {
            // The file's folder is not the one the batch ran in: nothing is looked at there.
            failure.result.failure = blocked;
            fate = {KeptReason::Failed, blocked};
            failures_.emplace_back(at_.index(), std::move(failure));
        } else if (ports_.entryAt(oldPath, newPath) != std::optional<EntryId>(expected)) {
            // Whatever has the name now is not the batch's to move, and where the batch's file
            // went is not known.
            failure.entryReplaced = true;
            fate.kept = KeptReason::EntryReplaced;
            failures_.emplace_back(at_.index(), std::move(failure));
        } else {
            // A rename keeps device, inode and birth: the entry the redo will expect at the old
            // path is the one moved. Only an entry known by its look (whose change time the
            // rename moves on) is looked at again.
            RenameResult result = ports_.renameBack(newPath, oldPath, expected.byLook);
            for (const ByteText& record : renameRecords(newPath, oldPath, result)) {
                ports_.appendRenameLog(record);
            }
            moved = expected.byLook ? result.moved : expected;
            if (!result.renamed()) {
                fate = {KeptReason::Failed, result.failure};
                // The entry was just found at the new path; only a missing source leaves its
                // place unknown.
                if (result.failure != RenameFailure::SourceMissing) failure.stuckAt = newPath;
                failure.result = std::move(result);
                failures_.emplace_back(at_.index(), std::move(failure));
            }
        }
        if (unsettled.at != UnsettledRow::At::Old) {
            ports_.rowReversed(at_.index(), FileRow{ByteText(entry.name), oldPath}, newPath,
                               oldPath, fate, moved);
        }
    }
    if (at_.index() == 0) {
        listing_ = true;
        ports_.clearList();
    }
}

void UndoRun::listOne() {
    const std::size_t index = at_.index();
    const BatchRecord::Entry entry = record_.next(at_);
    const ReverseFailure* failure = nullptr;
    if (!failures_.empty() && failures_.back().first == index) failure = &failures_.back().second;
    ports_.appendRow(FileRow{ByteText(entry.name), ByteText(entry.path)}, failure);
    if (failure) failures_.pop_back();
    done_ = at_.index() == record_.size();
}

void undoBatch(const BatchRecord& record, UndoPorts& ports) {
    UndoRun run(record, ports);
    while (!run.done()) run.step();
}
