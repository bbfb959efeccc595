#include "platform/lane_hand_out.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/batch_rename.h"
#include "engine/path_text.h"
#include "platform/path_separator.h"
#include "platform/rename_history.h"
#include "platform/rename_lanes.h"

LaneHandOut::LaneHandOut(BatchRun& run, BatchPorts& batch, LanePorts& ports, RenameHistory* history)
    : run_(run), batch_(batch), ports_(ports), history_(history) {}

void LaneHandOut::handOut() {
    if (stopped_ || run_.done()) return;
    if (!triedLanes_) {
        triedLanes_ = true;
        // Lanes only for a list that lies on a slow mount, as its first row tells.
        if (run_.rowCount() - run_.rowsHandled() > 1 &&
            ports_.lanesBeneath(ports_.rootFor(batch_.cellText(0, 1)))) {
            lanes_ = ports_.lanes();
        }
    }
    if (!lanes_) return;
    const int32_t from = std::max(run_.rowsHandled(), firstOpen_);
    bool allHanded = true;
    std::vector<std::string_view> full;
    const bool noted = history_ && history_->writing();
    // A row that needs no more handing out: the hand-out starts past it while all before it
    // were handed out too.
    const auto passed = [&](std::size_t index) {
        if (allHanded) firstOpen_ = static_cast<int32_t>(index) + 1;
        return true;
    };
    run_.forRowsAhead(
        from, kHorizon - (from - run_.rowsHandled()),
        [&](std::size_t index, const FileRow& row, const ByteText& newPath) {
            // The history notes a rename before it is made.
            if (noted && !history_->intended(index)) return false;
            if (index < handed_.size() && handed_[index]) return passed(index);
            const std::string_view folder = folderOf(row.path.view(), kPathSeparator);
            // A step the rule made is refused in turn, without the file system.
            if (ruleMadeStep(row.path.view(), newPath.view(), kPathSeparator) !=
                RenameFailure::None) {
                return passed(index);
            }
            const HeldFolder* root = ports_.rootFor(row.path);
            if (folder != folderOf(newPath.view(), kPathSeparator) || !ports_.lanesBeneath(root)) {
                return false;
            }
            if (std::find(full.begin(), full.end(), folder) != full.end()) {
                allHanded = false;
                return true;
            }
            const std::string key(folder);
            auto at = folders_.find(key);
            int lane = -1;
            if (at != folders_.end()) {
                // A folder stays in its lane: its rows keep their order there, and the lane
                // keeps the folder open.
                lane = at->second;
            } else {
                int fewest = 0;
                for (int candidate = 0; candidate < lanes_->lanes(); ++candidate) {
                    const int pending = lanes_->pending(candidate);
                    if (lane < 0 || pending < fewest) {
                        lane = candidate;
                        fewest = pending;
                    }
                }
            }
            if (lanes_->pending(lane) > kWaitingPerLane) {
                full.push_back(folder);
                allHanded = false;
                return true;
            }
            RenameLanes::Row handed;
            handed.index = index;
            handed.root = root;
            handed.oldPath = row.path;
            handed.newPath = newPath;
            handed.listed = row.listed;
            lanes_->hand(lane, std::move(handed));
            if (handed_.size() <= index) handed_.resize(static_cast<std::size_t>(run_.rowCount()));
            handed_[index] = true;
            folders_.emplace(key, lane);
            return passed(index);
        });
}

void LaneHandOut::stop() {
    if (stopped_) return;
    stopped_ = true;
    if (!lanes_) return;
    lanes_->stop();
    ports_.waitUntil([this](std::chrono::microseconds wait) { return lanes_->waitIdle(wait); });
    run_.settleMade([this](std::size_t index) { return lanes_->returned(index); });
}
