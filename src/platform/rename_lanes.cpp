/*
 * Runs renames on a fixed set of lane threads, each with its own queue and renamer, and tracks
 * each handed row's result by its batch index. hand() records the row and queues it; a lane pops
 * it, renames, appends its log records under the gate and the owner's lock, then marks the row
 * returned and wakes every waiter on the one condition variable. take() and resultOf() collect
 * each result once; stop() drops queued rows; the destructor sets ending and shuts off the log,
 * joining threads only when no lane is mid-call. Every thread holds the shared block, so a
 * detached lane still finds it.
 */
#include "platform/rename_lanes.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/batch_rename.h"
#include "engine/rename_log.h"
#include "platform/held_termination.h"
#include "platform/rename_file.h"

namespace {

// A lane opens its folders again, and looks again whether the root's path leads to the held
// folder, this often: a folder another program moved is then found within ten seconds, at a few
// calls a lane, not one a row.
constexpr auto kLookAgainAfter = std::chrono::seconds(10);

}  // namespace

struct RenameLanes::Shared {
    struct Lane {
        std::deque<Row> queue;
        // Set under the lock as the row leaves the queue and cleared with its result, so pending()
        // and idle() never miss a row between the two.
        bool inCall = false;
    };
    struct State {
        bool returned = false;
        RenameResult result;
    };

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Lane> lanes;
    // An entry exists from hand() until take() erases it or stop() drops it; a result for an index
    // with no entry is discarded.
    std::unordered_map<std::size_t, State> rows;
    // Set only by the destructor; stopped only refuses new rows, while the lanes keep finishing
    // what they hold.
    bool ending = false;
    bool stopped = false;
    std::vector<std::thread> threads;

    // The log: written only while not dropped, under the owner's lock.
    std::mutex logGate;
    // Guarded by logGate rather than mutex, so a lane writing records never blocks hand(), take()
    // or pending().
    bool logDropped = false;
    LogStore* log = nullptr;
    std::mutex* logLock = nullptr;

    // Only lanes in a call count: rows still queued do not make the lanes busy.
    bool idle() const {
        return std::none_of(lanes.begin(), lanes.end(),
                            [](const Lane& lane) { return lane.inCall; });
    }

    void work(std::size_t lane) {
        FileRenamer renamer;
        renamer.lookThroughRootEachRow(false);
        auto lookedAt = std::chrono::steady_clock::now();
        for (;;) {
            Row row;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return ending || !lanes[lane].queue.empty(); });
                // ending wins even when rows are still queued.
                if (ending) return;
                row = std::move(lanes[lane].queue.front());
                lanes[lane].queue.pop_front();
                lanes[lane].inCall = true;
            }
            const auto now = std::chrono::steady_clock::now();
            // A lane that last looked 12 s ago calls distrust() before this row and restarts the
            // clock; rows within the next 10 s reuse what it opened.
            if (now - lookedAt >= kLookAgainAfter) {
                renamer.distrust();
                lookedAt = now;
            }
            renamer.moveOnly(row.listed);
            const RenameResult result = renamer.rename(row.root, row.oldPath, row.newPath);
            {
                // The records land before the row counts as returned: whoever waits for it
                // finds them written.
                const std::lock_guard<std::mutex> gate(logGate);
                // The destructor sets logDropped under this same gate, so once it has passed that
                // point no lane touches log or logLock again.
                if (!logDropped) {
                    const std::lock_guard<std::mutex> logged(*logLock);
                    for (const ByteText& record : renameRecords(row.oldPath, row.newPath, result)) {
                        appendRenameLog(record, *log);
                    }
                }
            }
            {
                const std::lock_guard<std::mutex> lock(mutex);
                const auto found = rows.find(row.index);
                if (found != rows.end()) {
                    found->second.returned = true;
                    found->second.result = result;
                }
                lanes[lane].inCall = false;
            }
            // notify_all, since take(), waitIdle() and idle lanes all wait on the same variable.
            changed.notify_all();
        }
    }
};

// Unset, empty or trailing text (such as "4x") gives the default of 4; numbers are clamped, so "0"
// or "-3" gives 1 lane and "20" gives 8.
int RenameLanes::lanesWanted() {
    const char* asked = std::getenv("VANTOREL_LANES");
    if (!asked || !*asked) return kDefaultLanes;
    char* end = nullptr;
    const long lanes = std::strtol(asked, &end, 10);
    if (*end != '\0') return kDefaultLanes;
    return static_cast<int>(std::clamp<long>(lanes, 1, kMostLanes));
}

RenameLanes::RenameLanes(int lanes, LogStore& log, std::mutex& logLock)
    : shared_(std::make_shared<Shared>()) {
    shared_->log = &log;
    shared_->logLock = &logLock;
    shared_->lanes.resize(static_cast<std::size_t>(std::clamp(lanes, 1, kMostLanes)));
    for (std::size_t lane = 0; lane < shared_->lanes.size(); ++lane) {
        try {
            // The lambda holds its own shared_ptr, so Shared lives as long as any lane thread,
            // detached or not.
            shared_->threads.emplace_back([shared = shared_, lane] {
                sigset_t held;
                sigemptyset(&held);
                for (const int signal : HeldTermination::heldSignals()) sigaddset(&held, signal);
                // The held signals are blocked before the lane takes any work.
                pthread_sigmask(SIG_BLOCK, &held, nullptr);
                shared->work(lane);
            });
        } catch (const std::system_error&) {
            // The first thread the system refuses ends creation; lanes past the last thread are
            // trimmed below.
            break;
        }
    }
    // Only as many lanes as threads came; those that came already wait under the lock.
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->lanes.resize(shared_->threads.size());
}

RenameLanes::~RenameLanes() {
    // idle is read under the same lock that sets ending: if any one lane is mid-call, every thread
    // is detached, and the idle ones return of themselves once woken.
    bool idle = false;
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->ending = true;
        // Queues are emptied but rows keeps its entries; nothing reads them after this.
        for (Shared::Lane& lane : shared_->lanes) lane.queue.clear();
        idle = shared_->idle();
    }
    shared_->changed.notify_all();
    {
        // A call that returns after this writes nothing: the log may be gone by then.
        const std::lock_guard<std::mutex> gate(shared_->logGate);
        shared_->logDropped = true;
    }
    for (std::thread& thread : shared_->threads) {
        // Never wait on a call the file system holds up: the thread ends when it returns.
        if (idle) {
            thread.join();
        } else {
            thread.detach();
        }
    }
}

// False when no thread came, in which case lanes is trimmed to zero.
bool RenameLanes::available() const {
    return !shared_->threads.empty();
}

int RenameLanes::lanes() const {
    return static_cast<int>(shared_->lanes.size());
}

// After stop() or during destruction the row is dropped silently and handed() stays false for it;
// a fresh State forgets any earlier result under the same index.
void RenameLanes::hand(int lane, Row row) {
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->ending || shared_->stopped) return;
        shared_->rows[row.index] = Shared::State();
        shared_->lanes[static_cast<std::size_t>(lane)].queue.push_back(std::move(row));
    }
    shared_->changed.notify_all();
}

int RenameLanes::pending(int lane) const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    const Shared::Lane& at = shared_->lanes[static_cast<std::size_t>(lane)];
    // Two rows queued and one in a call gives 3.
    return static_cast<int>(at.queue.size()) + (at.inCall ? 1 : 0);
}

bool RenameLanes::returned(std::size_t index) const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    const auto found = shared_->rows.find(index);
    return found != shared_->rows.end() && found->second.returned;
}

bool RenameLanes::handed(std::size_t index) const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->rows.count(index) != 0;
}

// On timeout the entry stays for a later take(); on success it is erased, so a second take() of
// the same index waits out its whole wait and returns false.
bool RenameLanes::take(std::size_t index, std::chrono::microseconds wait, RenameResult& result) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    const auto back = [&] {
        const auto found = shared_->rows.find(index);
        return found != shared_->rows.end() && found->second.returned;
    };
    // The predicate is checked before sleeping, so a row already returned comes back at once, and
    // a zero wait just polls.
    if (!shared_->changed.wait_for(lock, wait, back)) return false;
    const auto found = shared_->rows.find(index);
    result = found->second.result;
    shared_->rows.erase(found);
    return true;
}

bool RenameLanes::resultOf(
    std::size_t index,
    const std::function<void(const std::function<bool(std::chrono::microseconds)>&)>& waitUntil,
    RenameResult& result) {
    // True once waitUntil returns, whether or not take() succeeded; result is written only by a
    // successful take().
    if (!handed(index)) return false;
    waitUntil([&](std::chrono::microseconds wait) { return take(index, wait, result); });
    return true;
}

// A row already in a call keeps its entry and still gets its result; stopped is never cleared.
void RenameLanes::stop() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopped = true;
    for (Shared::Lane& lane : shared_->lanes) {
        for (const Row& row : lane.queue) shared_->rows.erase(row.index);
        lane.queue.clear();
    }
}

// True even with rows still queued, since idle() looks only at calls under way.
bool RenameLanes::waitIdle(std::chrono::microseconds wait) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    return shared_->changed.wait_for(lock, wait, [&] { return shared_->idle(); });
}
