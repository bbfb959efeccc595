#include "filelist/scan_reader.h"

#include <utility>

#include "filelist/scan_walk.h"

namespace {

// Enough that the two threads meet a few hundred times in a scan of a million files, and
// little enough that the batches read ahead stay below a megabyte.
constexpr std::size_t kBatchBytes = 64 * 1024;
constexpr std::size_t kBatchItems = 2048;
constexpr std::size_t kBatchesAhead = 12;
// A batch that is not full yet is handed on after this long, so a slow file system still
// shows its rows as they come.
constexpr auto kHandAfter = std::chrono::milliseconds(5);
// How long a reader that goes waits for its walk to stop; a walk that takes longer is inside a
// call that does not return, and is left behind.
constexpr auto kWaitForStop = std::chrono::milliseconds(200);

}  // namespace

struct ScanReader::Shared {
    // On the walk's thread: hands a full batch on, waiting while the reader is far behind.
    // False once the reader has gone.
    bool hand(std::unique_ptr<ScanBatch>& batch);
    std::unique_ptr<ScanBatch> spareBatch();

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::unique_ptr<ScanBatch>> ready;
    std::vector<std::unique_ptr<ScanBatch>> spare;
    bool walkEnded = false;
    bool cancelled = false;
    bool sameThread = false;  // the system gave no thread: the walk ran in the constructor
    // The same as cancelled, read by the walk without the lock at every folder.
    std::atomic<bool> stopWalk{false};
};

namespace {

class BatchSink : public ScanSink {
public:
    explicit BatchSink(ScanReader::Shared& shared) : shared_(shared), batch_(shared.spareBatch()) {}

    void folder(std::string_view text) override {
        if (!batch_->items.empty() && std::chrono::steady_clock::now() - handed_ > kHandAfter)
            hand();
        add(text, true, false);
    }
    void file(std::string_view name, bool link) override { add(name, false, link); }
    bool cancelled() override { return gone_ || shared_.stopWalk.load(std::memory_order_relaxed); }

    void finish() {
        if (!batch_->items.empty()) hand();
    }

private:
    void add(std::string_view text, bool folder, bool link) {
        if (gone_) return;
        batch_->items.push_back({static_cast<uint32_t>(batch_->bytes.size()),
                                 static_cast<uint32_t>(text.size()), folder, link});
        batch_->bytes.append(text);
        if (batch_->bytes.size() >= kBatchBytes || batch_->items.size() >= kBatchItems) hand();
    }
    void hand() {
        gone_ = !shared_.hand(batch_);
        handed_ = std::chrono::steady_clock::now();
    }

    ScanReader::Shared& shared_;
    std::unique_ptr<ScanBatch> batch_;
    std::chrono::steady_clock::time_point handed_ = std::chrono::steady_clock::now();
    bool gone_ = false;
};

}  // namespace

ScanReader::ScanReader(const ByteText& folder)
    : shared_(std::make_shared<Shared>()), walk_(CallThread::Priority::Lower) {
    // No thread to be had: the walk runs here and now, its batches all kept until read.
    shared_->sameThread = !walk_.available();
    // The walk owns the state it shares with us: a walk left behind still has it.
    walk_.run(
        [folder, shared = shared_] {
            {
                BatchSink sink(*shared);
                walkFolders(folder, sink);
                sink.finish();
            }
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->walkEnded = true;
            shared->changed.notify_all();
        },
        std::chrono::microseconds(0));
}

ScanReader::~ScanReader() {
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->cancelled = true;
        shared_->stopWalk = true;
        shared_->changed.notify_all();
    }
    // The window's thread never waits long on a walk that a file system holds up: once the walk
    // stops it ends of itself, and the state it shares with us goes with its last owner.
    walk_.returned(kWaitForStop);
}

std::unique_ptr<ScanBatch> ScanReader::Shared::spareBatch() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!spare.empty()) {
            std::unique_ptr<ScanBatch> batch = std::move(spare.back());
            spare.pop_back();
            return batch;
        }
    }
    auto batch = std::make_unique<ScanBatch>();
    batch->bytes.reserve(kBatchBytes + 4096);
    batch->items.reserve(kBatchItems);
    return batch;
}

bool ScanReader::Shared::hand(std::unique_ptr<ScanBatch>& batch) {
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock,
                     [this] { return cancelled || sameThread || ready.size() < kBatchesAhead; });
        if (cancelled) return false;
        ready.push_back(std::move(batch));
        changed.notify_all();
    }
    batch = spareBatch();
    return true;
}

std::unique_ptr<ScanBatch> ScanReader::next(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->changed.wait_for(lock, wait,
                              [this] { return !shared_->ready.empty() || shared_->walkEnded; });
    if (shared_->ready.empty()) return nullptr;
    std::unique_ptr<ScanBatch> batch = std::move(shared_->ready.front());
    shared_->ready.pop_front();
    shared_->changed.notify_all();
    return batch;
}

bool ScanReader::ended() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->walkEnded && shared_->ready.empty();
}

void ScanReader::recycle(std::unique_ptr<ScanBatch> batch) {
    batch->bytes.clear();
    batch->items.clear();
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->spare.size() < kBatchesAhead) shared_->spare.push_back(std::move(batch));
}
