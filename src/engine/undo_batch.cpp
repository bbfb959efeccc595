#include "engine/undo_batch.h"

#include <utility>
#include <vector>

#include "engine/batch_rename.h"
#include "engine/text_ops.h"

void undoBatch(const BatchRecord& record, UndoPorts& ports) {
    if (!record.complete() || record.empty()) return;
    // Failures are few: they are kept by row index, found last first.
    std::vector<std::pair<std::size_t, RenameResult>> failures;
    record.forEachBackward([&](std::size_t index, const BatchRecord::Entry& entry) {
        if (!entry.renamed) return;
        const ByteText oldPath(entry.path);
        const ByteText newPath(entry.newPath);
        RenameResult result = ports.renameFile(newPath, oldPath);
        ports.appendRenameLog(concatText(newPath, kRecordSeparator, oldPath));
        if (!result.renamed()) failures.emplace_back(index, std::move(result));
    });

    ports.clearList();
    auto failure = failures.rbegin();
    record.forEach([&](std::size_t index, const BatchRecord::Entry& entry) {
        const RenameResult* reverseFailure = nullptr;
        if (failure != failures.rend() && failure->first == index) {
            reverseFailure = &failure->second;
            ++failure;
        }
        ports.appendRow(FileRow{ByteText(entry.name), ByteText(entry.path)},
                        reverseFailure ? ByteText(entry.newPath) : ByteText(), reverseFailure);
    });
}
