#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/byte_text.h"

class BatchPorts;
class BatchRun;
class HeldFolder;
class RenameHistory;
class RenameLanes;

// What handing rows to lanes needs of the batch's owner.
class LanePorts {
public:
    virtual ~LanePorts() = default;
    // The held folder a row's path lies below, if any.
    virtual const HeldFolder* rootFor(const ByteText& path) const = 0;
    // Whether renames beneath the root may run in lanes: it lies on a mount whose calls wait.
    virtual bool lanesBeneath(const HeldFolder* root) = 0;
    // The lanes, made at the first call; null where no thread could be had.
    virtual RenameLanes* lanes() = 0;
    // Waits until ready(wait) says true, ready waiting up to `wait` itself; the owner's way of
    // waiting (a window goes on answering).
    virtual void waitUntil(const std::function<bool(std::chrono::microseconds)>& ready) = 0;
};

// Hands a batch's rows ahead of the one being handled to lanes, where they lie on a mount whose
// calls wait: a folder's rows go to one lane in the batch's order, so that rows whose names
// meet (within a folder, however it compares names) and case-only renames keep their order. A
// row that moves between folders, or lies on a disk that answers at once, is a wall: nothing
// past it is handed out until the batch has handled it in turn, with nothing else under way.
// Only rows the history has noted are handed out. The batch takes each row's result in its
// own order, so that the list, the record and the history come out as the batch's own.
class LaneHandOut {
public:
    LaneHandOut(BatchRun& run, BatchPorts& batch, LanePorts& ports, RenameHistory* history);

    // Before each step: hands out what may go now.
    void handOut();
    // The batch stops half way: nothing more is handed out, the calls under way are waited for
    // (the window answering meanwhile), and the rows the lanes renamed are handled in order.
    void stop();

private:
    // Rows a lane may have waiting, besides the one under way: few, so that a stop waits for
    // little, enough that no lane runs dry while the batch waits for another.
    static constexpr int kWaitingPerLane = 16;
    // How far past the row being handled rows are handed out.
    static constexpr int32_t kHorizon = 4096;

    BatchRun& run_;
    BatchPorts& batch_;
    LanePorts& ports_;
    RenameHistory* history_;
    RenameLanes* lanes_ = nullptr;
    bool triedLanes_ = false;
    bool stopped_ = false;
    // Rows from here on may still be handed out; those before were, or need no lane.
    int32_t firstOpen_ = 0;
    // Which of the batch's rows were handed out.
    std::vector<bool> handed_;
    // The lane of each folder with rows handed out.
    std::unordered_map<std::string, int> folders_;
};
