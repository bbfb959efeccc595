#include "filelist/scan_reader.h"

#include <system_error>
#include <utility>

#include "filelist/scan_walk.h"
#include "platform/thread_priority.h"

namespace {

// Enough that the two threads meet a few hundred times in a scan of a million files, and
// little enough that the batches read ahead stay below a megabyte.
constexpr std::size_t kBatchBytes = 64 * 1024;
constexpr std::size_t kBatchItems = 2048;
constexpr std::size_t kBatchesAhead = 12;
// A batch that is not full yet is handed on after this long, so a slow file system still
// shows its rows as they come.
constexpr auto kHandAfter = std::chrono::milliseconds(5);

}  // namespace

class BatchSink : public ScanSink {
public:
    explicit BatchSink(ScanReader& reader) : reader_(reader), batch_(reader.spareBatch()) {}

    void folder(std::string_view text) override {
        if (!batch_->items.empty() && std::chrono::steady_clock::now() - handed_ > kHandAfter)
            hand();
        add(text, true);
    }
    void file(std::string_view name) override { add(name, false); }
    bool cancelled() override { return gone_ || reader_.stopWalk_.load(std::memory_order_relaxed); }

    void finish() {
        if (!batch_->items.empty()) hand();
    }

private:
    void add(std::string_view text, bool folder) {
        if (gone_) return;
        batch_->items.push_back({static_cast<uint32_t>(batch_->bytes.size()),
                                 static_cast<uint32_t>(text.size()), folder});
        batch_->bytes.append(text);
        if (batch_->bytes.size() >= kBatchBytes || batch_->items.size() >= kBatchItems) hand();
    }
    void hand() {
        gone_ = !reader_.hand(batch_);
        handed_ = std::chrono::steady_clock::now();
    }

    ScanReader& reader_;
    std::unique_ptr<ScanBatch> batch_;
    std::chrono::steady_clock::time_point handed_ = std::chrono::steady_clock::now();
    bool gone_ = false;
};

ScanReader::ScanReader(const ByteText& folder) {
    const auto walk = [this, folder] {
        BatchSink sink(*this);
        walkFolders(folder, sink);
        sink.finish();
        const std::lock_guard<std::mutex> lock(mutex_);
        walkEnded_ = true;
        changed_.notify_all();
    };
    try {
        walk_ = std::thread([walk] {
            // The window's thread comes first: its events must not wait for a core.
            lowerThisThreadsPriority();
            walk();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the walk runs here and now, its batches all kept until read.
        sameThread_ = true;
        walk();
    }
}

ScanReader::~ScanReader() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        cancelled_ = true;
        changed_.notify_all();
    }
    stopWalk_ = true;
    if (walk_.joinable()) walk_.join();
}

std::unique_ptr<ScanBatch> ScanReader::spareBatch() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!spare_.empty()) {
            std::unique_ptr<ScanBatch> batch = std::move(spare_.back());
            spare_.pop_back();
            return batch;
        }
    }
    auto batch = std::make_unique<ScanBatch>();
    batch->bytes.reserve(kBatchBytes + 4096);
    batch->items.reserve(kBatchItems);
    return batch;
}

bool ScanReader::hand(std::unique_ptr<ScanBatch>& batch) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(
            lock, [this] { return cancelled_ || sameThread_ || ready_.size() < kBatchesAhead; });
        if (cancelled_) return false;
        ready_.push_back(std::move(batch));
        changed_.notify_all();
    }
    batch = spareBatch();
    return true;
}

std::unique_ptr<ScanBatch> ScanReader::next(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, wait, [this] { return !ready_.empty() || walkEnded_; });
    if (ready_.empty()) return nullptr;
    std::unique_ptr<ScanBatch> batch = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
    return batch;
}

bool ScanReader::ended() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return walkEnded_ && ready_.empty();
}

void ScanReader::recycle(std::unique_ptr<ScanBatch> batch) {
    batch->bytes.clear();
    batch->items.clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    if (spare_.size() < kBatchesAhead) spare_.push_back(std::move(batch));
}
