#include "engine/batch_rename.h"

#include <algorithm>

#include "engine/text_ops.h"

namespace {

RowOutcome keptFor(RuleOutcome outcome) {
    return outcome == RuleOutcome::NoMode ? RowOutcome::NoMode : RowOutcome::OutsideLimits;
}

}  // namespace

BatchRecord runBatchRename(BatchPorts& ports) {
    BatchRecord record;
    const int32_t count = ports.rowCount();
    record.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int32_t pass = 0; pass < count; ++pass) {
        FileRow row;
        row.path = ports.cellText(0, 1);
        row.name = ports.cellText(0, 0);
        const RuleResult rule = applyRenameRule(row, ports.settings());
        RowOutcome outcome = keptFor(rule.outcome);
        RenameResult result;
        bool renamed = false;
        if (rule.outcome == RuleOutcome::NewPath) {
            result = ports.renameFile(row.path, rule.newPath);
            ports.appendRenameLog(concatText(row.path, kRecordSeparator, rule.newPath));
            // A rename onto the same path moves nothing; the row stays as it was.
            const bool unchanged = rule.newPath == row.path;
            renamed = result.renamed() && !unchanged;
            outcome = unchanged ? RowOutcome::Unchanged : RowOutcome::Failed;
        }
        ports.removeRow(0);
        record.add(row, renamed ? rule.newPath : ByteText());
        if (!renamed) ports.keepRow(std::move(row), outcome, result);
    }
    record.settle();
    return record;
}
