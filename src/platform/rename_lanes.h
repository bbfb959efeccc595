#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/byte_text.h"
#include "engine/file_row.h"
#include "engine/rename_failure.h"

class HeldFolder;
class LogStore;

// Renames on a mount whose every call waits (a NAS, a cloud or SSH mount), made in parallel:
// each lane is a thread with a renamer of its own that makes the renames handed to it one after
// the other, in the order handed, and writes each one's log records the moment it returns. The
// log has one writer at a time (the lock the owner of the log holds too), so that records land
// whole, in the order the renames happened. Whoever hands rows out keeps a folder's rows in one
// lane, and takes the results back by the row's index.
//
// A lane stuck in a call that never returns never holds up the caller: every wait is bounded.
// The held termination signals are never delivered on a lane.
class RenameLanes {
public:
    // The lanes a batch runs beneath a slow mount unless VANTOREL_LANES (1 to 8) says otherwise.
    static constexpr int kDefaultLanes = 4;
    static constexpr int kMostLanes = 8;
    static int lanesWanted();

    // log and logLock must outlive every call the lanes make: see waitIdle().
    RenameLanes(int lanes, LogStore& log, std::mutex& logLock);
    // Drops what no lane has begun; a lane still in a call is left to end alone.
    ~RenameLanes();
    RenameLanes(const RenameLanes&) = delete;
    RenameLanes& operator=(const RenameLanes&) = delete;

    // False when the system gave no thread: the caller renames in place then.
    bool available() const;
    int lanes() const;

    struct Row {
        std::size_t index = 0;  // the row's place in the batch
        const HeldFolder* root = nullptr;
        ByteText oldPath, newPath;
        ListedAs listed = ListedAs::Unknown;
    };
    // Queues the row on the lane, after the rows handed to it before.
    void hand(int lane, Row row);
    // Rows handed to the lane and not yet renamed (waiting or under way).
    int pending(int lane) const;
    // Whether the row with this index was handed out and its rename has returned.
    bool returned(std::size_t index) const;
    // Whether the row was handed out (and not dropped by stop()).
    bool handed(std::size_t index) const;
    // Waits up to `wait` for the row's rename to return; true with its result once it has. The
    // result is handed back once.
    bool take(std::size_t index, std::chrono::microseconds wait, RenameResult& result);
    // The row's result where it was handed out, waited for with waitUntil (which waits until
    // its argument says true); false when it was not handed out.
    bool resultOf(
        std::size_t index,
        const std::function<void(const std::function<bool(std::chrono::microseconds)>&)>& waitUntil,
        RenameResult& result);
    // Hands out nothing more and drops the rows no lane has begun (they are no longer handed).
    void stop();
    // Waits up to `wait` until no lane is in a call; true once none is.
    bool waitIdle(std::chrono::microseconds wait);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};
