#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/byte_text.h"
#include "platform/call_thread.h"

// A stretch of a walk's stream: folder texts and file names back to back, in walk order.
struct ScanBatch {
    struct Item {
        uint32_t offset;
        uint32_t length;
        bool folder;  // a folder's text; else the name of a file in the folder last given
        bool link;    // the file is a symbolic link
    };
    std::string bytes;
    std::vector<Item> items;

    std::string_view text(const Item& item) const {
        return std::string_view(bytes).substr(item.offset, item.length);
    }
};

// Walks a folder on a thread of its own and hands the stream on, batch by batch, in order, to
// the thread that reads it. The walk reads at most a few batches ahead of the reader, and
// stops at its next step once the reader is destroyed. A walk stuck in the kernel (a mount whose
// daemon stopped answering) is not waited for: it is left to end when its call returns, and what
// it found then is thrown away.
class ScanReader {
public:
    // The folder's text ends in the separator.
    explicit ScanReader(const ByteText& folder);
    ~ScanReader();
    ScanReader(const ScanReader&) = delete;
    ScanReader& operator=(const ScanReader&) = delete;

    // The next batch; nullptr when none came within `wait`, or when the walk has ended and
    // every batch has been taken (ended() then says so).
    std::unique_ptr<ScanBatch> next(std::chrono::milliseconds wait);
    bool ended();
    // A batch that was read gives its memory to a later one.
    void recycle(std::unique_ptr<ScanBatch> batch);

    // What the walk and the reader share: owned by both, so that a walk left behind by its
    // reader still has it until its last call returns.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    CallThread walk_;
};
