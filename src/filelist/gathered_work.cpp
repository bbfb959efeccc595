#include "filelist/gathered_work.h"

#include <utility>

#include "engine/text_ops.h"
#include "platform/log_location.h"

namespace {

const ByteText kLineEnd("\r\n");

std::string userHistoryFolder() {
    return processStateFolder().folder;
}

}  // namespace

GatheredWork::GatheredWork() : GatheredWork(userHistoryFolder()) {}

GatheredWork::GatheredWork(const std::string& historyFolder) {
    if (!historyFolder.empty()) history_ = std::make_unique<RenameHistory>(historyFolder);
}

GatheredWork::~GatheredWork() {
    // A history whose disk stopped answering in the middle of a write is still in use by its
    // thread: it goes with the program, not from under that thread.
    if (history_ && history_->stuck()) static_cast<void>(history_.release());
}

bool GatheredWork::startScan(const ByteText& folder) {
    roots_.clear();
    return roots_.hold(folder);
}

void GatheredWork::startScan(ListRoots held) {
    roots_ = std::move(held);
}

void GatheredWork::startDrop(const ByteText& droppedPathText) {
    roots_.clear();
    addFiles(droppedPathText);
}

void GatheredWork::addFiles(const ByteText& droppedPathText) {
    roots_.holdFoldersOf(splitText(droppedPathText, kLineEnd));
}

BatchRecord& GatheredWork::startBatch() {
    lastBatch_.clear();
    lastBatchNotKept_ = false;
    batchRoots_ = roots_;
    if (RenameHistory* store = history()) {
        std::vector<HistoryRoot> roots;
        roots_.forEach([&](const ByteText& text, const EntryId& identity) {
            roots.push_back({text, identity});
        });
        lastBatchId_ = 0;
        if (store->begin(HistoryKind::Batch, 0, roots)) {
            lastBatchId_ = store->current();
            keepHeld(lastBatchId_, roots_);
        }
    }
    return lastBatch_;
}

GatheredWork::Batch GatheredWork::takeLastBatch() {
    Batch batch{std::move(lastBatch_), std::move(batchRoots_)};
    lastBatch_.clear();
    batchRoots_.clear();
    lastBatchNotKept_ = false;
    roots_ = batch.roots;
    return batch;
}

std::optional<GatheredWork::Stored> GatheredWork::startUndo() {
    return startFromHistory(false);
}

std::optional<GatheredWork::Stored> GatheredWork::startFromHistory(bool redo) {
    refusedBy_ = HistoryTrouble::None;
    RenameHistory* store = history();
    if (!store) return std::nullopt;
    const std::optional<HistoryEntry> target = redo ? store->redoable() : store->undoable();
    if (!target) return std::nullopt;
    Stored stored;
    const auto held = heldRoots_.find(target->id);
    if (!redo && target->id == lastBatchId_ && held != heldRoots_.end() && lastBatch_.complete()) {
        // The batch just made, still as the history holds it.
        stored.batch.entry = *target;
        stored.batch.record = std::move(lastBatch_);
        lastBatch_.clear();
        held->second.forEach([&](const ByteText& text, const EntryId& identity) {
            stored.batch.roots.push_back({text, identity});
        });
    } else {
        std::optional<StoredBatch> batch =
            redo ? store->loadForRedo(target->id) : store->loadForUndo(target->id);
        if (!batch) return std::nullopt;
        stored.batch = std::move(*batch);
    }
    lastBatchId_ = 0;
    if (held != heldRoots_.end()) {
        stored.roots = held->second;
    } else {
        // A batch of another run: each folder by its path, and only while it is the same one.
        for (const HistoryRoot& root : stored.batch.roots) {
            stored.lost += !stored.roots.holdSame(root.path, root.identity);
        }
        keepHeld(target->id, stored.roots);
    }
    if (!store->begin(redo ? HistoryKind::Redo : HistoryKind::Undo, target->id,
                      stored.batch.roots)) {
        refusedBy_ = store->trouble();
        return std::nullopt;
    }
    roots_ = stored.roots;
    return stored;
}

void GatheredWork::keepHeld(int64_t id, const ListRoots& roots) {
    heldRoots_[id] = roots;
    // Each batch's folders cost descriptors: only the newest batches keep theirs, and an older
    // one's folders are held again by path, while still the same, as after a restart.
    while (heldRoots_.size() > kHeldBatches) {
        const auto oldest = heldRoots_.begin();
        if (oldest->first == id) break;
        heldRoots_.erase(oldest);
    }
}

std::optional<GatheredWork::Stored> GatheredWork::startRedo() {
    return startFromHistory(true);
}
