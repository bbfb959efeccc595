#include "engine/batch_rename.h"

#include <algorithm>

#include "engine/path_text.h"
#include "engine/text_ops.h"

namespace {

RowOutcome keptFor(RuleOutcome outcome) {
    return outcome == RuleOutcome::NoMode ? RowOutcome::NoMode : RowOutcome::OutsideLimits;
}

}  // namespace

BatchRun::BatchRun(BatchPorts& ports, BatchRecord* record)
    : ports_(ports), record_(record), count_(std::max(ports.rowCount(), 0)) {
    if (record_) record_->reserve(static_cast<std::size_t>(count_));
}

void BatchRun::step() {
    if (done()) return;
    ++pass_;
    handle(take(), static_cast<std::size_t>(pass_ - 1), 0);
    if (done() && record_) record_->settle();
}

void BatchRun::settleMade(const std::function<bool(std::size_t)>& made) {
    if (done()) return;
    int32_t listRow = 0;
    std::size_t index = static_cast<std::size_t>(pass_);
    for (Ahead& ahead : ahead_) {
        if (made(index)) {
            handle(std::move(ahead), index, listRow);
        } else {
            ++listRow;
        }
        ++index;
    }
    ahead_.clear();
    stopped_ = true;
    if (record_) record_->settle();
}

void BatchRun::handle(Ahead next, std::size_t index, int32_t listRow) {
    FileRow row = std::move(next.row);
    const RuleResult& rule = next.rule;
    RowOutcome outcome = keptFor(rule.outcome);
    RenameResult result;
    bool renamed = false;
    if (rule.outcome == RuleOutcome::NewPath) {
        // A step the rule made (a ".." name) is refused before the file system is asked: the
        // dry run and the batch refuse it alike, and no path is ever settled by its text.
        const RenameFailure step =
            ruleMadeStep(row.path.view(), rule.newPath.view(), ports_.folderSeparator());
        if (step == RenameFailure::None) {
            result = ports_.renameAndRecord(index, row.path, rule.newPath, row.listed);
        } else {
            result.failure = step;
            for (const ByteText& record : renameRecords(row.path, rule.newPath, result)) {
                ports_.appendRenameLog(record);
            }
        }
        // A rename onto the same path moves nothing; the row stays as it was.
        const bool unchanged = rule.newPath == row.path;
        renamed = result.renamed() && !unchanged;
        outcome = unchanged ? RowOutcome::Unchanged : RowOutcome::Failed;
    }
    RowFate fate;
    if (!renamed) {
        fate.kept = outcome == RowOutcome::Failed      ? KeptReason::Failed
                    : outcome == RowOutcome::NoMode    ? KeptReason::NoMode
                    : outcome == RowOutcome::Unchanged ? KeptReason::Unchanged
                                                       : KeptReason::OutsideLimits;
        if (outcome == RowOutcome::Failed) fate.failure = result.failure;
    }
    // Left at a temporary name: the file moved there, and Ctrl+Z takes it back from there; the
    // row stays in the list, saying so.
    const bool stayed = result.via == RenameResult::Via::StayedThere;
    ports_.rowDone(index, row, stayed ? result.viaPath : rule.newPath, stayed ? RowFate() : fate,
                   result.moved);
    ports_.removeRow(listRow);
    if (record_) {
        record_->add(row,
                     renamed  ? rule.newPath
                     : stayed ? result.viaPath
                              : ByteText(),
                     result.moved);
    }
    if (!renamed) ports_.keepRow(std::move(row), outcome, result);
}

RenameResult BatchPorts::renameAndRecord(std::size_t /*index*/, const ByteText& oldPath,
                                         const ByteText& newPath, ListedAs listed) {
    const RenameResult result = renameFile(oldPath, newPath, listed);
    for (const ByteText& record : renameRecords(oldPath, newPath, result)) {
        appendRenameLog(record);
    }
    return result;
}

BatchRun::Ahead BatchRun::lookAt(int32_t listRow, const RenameSettings* settings) const {
    Ahead ahead;
    ahead.row.path = ports_.cellText(listRow, 1);
    ahead.row.name = ports_.cellText(listRow, 0);
    ahead.row.listed = ports_.listedAs(listRow);
    ahead.rule = applyRenameRule(ahead.row, settings ? *settings : ports_.settings());
    return ahead;
}

BatchRun::Ahead BatchRun::take() {
    if (ahead_.empty()) return lookAt(0, nullptr);
    Ahead next = std::move(ahead_.front());
    ahead_.pop_front();
    return next;
}

int32_t BatchRun::forRowsAhead(
    int32_t index, int32_t count,
    const std::function<bool(std::size_t, const FileRow&, const ByteText&)>& visit) {
    // The rows still to come lie at the list's top, in the batch's order; those looked at
    // already are kept.
    const int32_t end = std::min(count_, index + std::max(count, 0));
    const RenameSettings settings = ports_.settings();
    for (auto listRow = static_cast<int32_t>(ahead_.size()); listRow < end - pass_; ++listRow) {
        ahead_.push_back(lookAt(listRow, &settings));
    }
    for (int32_t at = std::max(index, pass_); at < end; ++at) {
        const Ahead& ahead = ahead_[static_cast<std::size_t>(at - pass_)];
        if (ahead.rule.outcome == RuleOutcome::NewPath &&
            !visit(static_cast<std::size_t>(at), ahead.row, ahead.rule.newPath)) {
            return at;
        }
    }
    return std::max(end, index);
}

RenameRecords renameRecords(const ByteText& oldPath, const ByteText& newPath,
                            const RenameResult& result) {
    RenameRecords records;
    // Every attempt has its record, a failed one too.
    if (result.via == RenameResult::Via::None) {
        records.add(concatText(oldPath, kRecordSeparator, newPath));
        return records;
    }
    // Through a temporary name: each step that reached the disk, as it happened.
    records.add(concatText(oldPath, kRecordSeparator, result.viaPath));
    if (result.via == RenameResult::Via::OnToNew) {
        records.add(concatText(result.viaPath, kRecordSeparator, newPath));
    } else if (result.via == RenameResult::Via::BackToOld) {
        records.add(concatText(result.viaPath, kRecordSeparator, oldPath));
    }
    return records;
}

BatchRecord runBatchRename(BatchPorts& ports) {
    BatchRecord record;
    BatchRun run(ports, &record);
    while (!run.done()) run.step();
    return record;
}
