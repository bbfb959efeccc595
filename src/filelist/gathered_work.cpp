#include "filelist/gathered_work.h"

#include <utility>

#include "engine/text_ops.h"

namespace {

const ByteText kLineEnd("\r\n");

}  // namespace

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
    for (const ByteText& path : splitText(droppedPathText, kLineEnd)) roots_.holdFolderOf(path);
}

BatchRecord& GatheredWork::startBatch() {
    lastBatch_.clear();
    batchRoots_ = roots_;
    return lastBatch_;
}

GatheredWork::Batch GatheredWork::takeLastBatch() {
    Batch batch{std::move(lastBatch_), std::move(batchRoots_)};
    lastBatch_.clear();
    batchRoots_.clear();
    roots_ = batch.roots;
    return batch;
}
