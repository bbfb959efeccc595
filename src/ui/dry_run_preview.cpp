#include "ui/dry_run_preview.h"

#include <QElapsedTimer>
#include <algorithm>

#include "filelist/file_list.h"
#include "platform/dry_run_facts.h"
#include "platform/list_roots.h"
#include "platform/path_probe.h"

namespace {

// A slice stops after this long, so that the window's events wait at most about as much.
constexpr qint64 kSliceNs = 8'000'000;
// Rows handled between two looks at the clock.
constexpr int32_t kRowsPerLook = 64;
// How long the window's thread waits for a slice, or for a look at one row, before it goes on
// without it: far above what a slice takes, far below what a user notices.
constexpr std::chrono::milliseconds kWaitForWorker{40};

class ListedRowsFromAnyThread : public ListedRows {
public:
    explicit ListedRowsFromAnyThread(const FileList& list) : list_(list.readerFromAnyThread()) {}
    int32_t rowCount() const override { return list_.rowCount(); }
    ByteText cellText(int32_t row, int32_t column) const override {
        return list_.cellText(row, column);
    }
    ListedAs listedAs(int32_t row) const override { return list_.listedAs(row); }

private:
    FileList::ReaderFromAnyThread list_;
};

}  // namespace

// Whatever a run reads, owned with it, so that a slice the file system holds up can be left to
// end on the worker while the window goes on with a new run.
struct DryRunPreview::Box {
    Box(const FileList& list, const ListRoots* heldRoots) : rows(list) {
        if (heldRoots) roots = *heldRoots;
        facts.setRoots(heldRoots ? &roots : nullptr);
    }
    ListedRowsFromAnyThread rows;
    ListRoots roots;
    FileSystemFacts facts;
    std::unique_ptr<DryRun> run;
};

DryRunPreview::DryRunPreview(const FileList& list, std::function<RenameSettings()> settings,
                             std::function<const ListRoots*()> roots, QObject* parent)
    : QObject(parent), list_(list), settings_(std::move(settings)), roots_(std::move(roots)) {
    slice_.setSingleShot(true);
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &DryRunPreview::runSlice);
    worker_.setLateReturn([this] {
        QMetaObject::invokeMethod(this, &DryRunPreview::lateJobEnded, Qt::QueuedConnection);
    });
}

DryRunPreview::~DryRunPreview() = default;

const DryRun* DryRunPreview::run() const {
    return box_ && !inFlight_ ? box_->run.get() : nullptr;
}

void DryRunPreview::restart() {
    box_.reset();
    inFlight_ = false;
    // The list may lie in other folders now, or something may have been mounted in them.
    answering_.forget();
    if (suspended_) return;
    slice_.start();
    emit restarted();
}

void DryRunPreview::suspend() {
    suspended_ = true;
    box_.reset();
    inFlight_ = false;
    slice_.stop();
}

void DryRunPreview::suspendForJob(bool predictionStands) {
    std::shared_ptr<Box> shown = predictionStands && !inFlight_ ? box_ : nullptr;
    suspend();
    jobRunning_ = true;
    standing_ = std::move(shown);
    taken_ = 0;
}

void DryRunPreview::resume() {
    suspended_ = false;
    jobRunning_ = false;
    standing_.reset();
    taken_ = 0;
    restart();
}

const DryRun* DryRunPreview::shownRun() const {
    return standing_ ? standing_->run.get() : run();
}

RowPrediction DryRunPreview::prediction(int row) const {
    RowPrediction predicted = shownRun()->prediction(row + shownFrom());
    if (predicted.takenBy >= 0) predicted.takenBy = std::max(-1, predicted.takenBy - shownFrom());
    return predicted;
}

void DryRunPreview::finish() {
    if (suspended_) return;
    // A run whose slice is still out on the worker is left to it: a new one runs here.
    if (!box_ || inFlight_) {
        box_.reset();
        inFlight_ = false;
        startRun();
    }
    slice_.stop();
    DryRun& current = *box_->run;
    const bool wasDone = current.done();
    const int from = current.rowsCovered();
    while (!current.done()) current.advance(1 << 16);
    if (!wasDone) {
        emit progressed(from, current.rowsCovered());
        emit completed();
    }
}

void DryRunPreview::startRun() {
    box_ = std::make_shared<Box>(list_, roots_());
    box_->run = std::make_unique<DryRun>(box_->rows, settings_(), box_->facts);
}

void DryRunPreview::runSlice() {
    // A late job still holds the worker: lateJobEnded starts the slice again.
    if (suspended_ || inFlight_ || worker_.busy()) return;
    if (!box_) startRun();
    DryRun& current = *box_->run;
    if (current.done()) return;
    const int from = current.rowsCovered();
    const bool ended = worker_.run(
        [box = box_] {
            QElapsedTimer clock;
            clock.start();
            DryRun& run = *box->run;
            while (!run.done() && clock.nsecsElapsed() < kSliceNs) run.advance(kRowsPerLook);
        },
        kWaitForWorker);
    if (!ended) {
        // The file system holds the slice up: the rows show what they can without it.
        inFlight_ = true;
        emit restarted();
        return;
    }
    emit progressed(from, current.rowsCovered());
    if (current.done()) {
        emit completed();
    } else {
        slice_.start();
    }
}

void DryRunPreview::lateJobEnded() {
    if (inFlight_) {
        // The current run's slice is back: it goes on where the slice left it.
        inFlight_ = false;
        emit progressed(0, box_->run->rowsCovered());
        if (box_->run->done()) {
            emit completed();
            return;
        }
    } else {
        // A look at a row came back late, or a run left behind ended: what the rows show may
        // be asked again.
        emit restarted();
    }
    if (!suspended_) slice_.start();
}

std::optional<RenamePreview> DryRunPreview::rowAlone(const FileRow& row,
                                                     const RenameSettings& settings) {
    // A running job's calls are the only ones on the mount: the row waits for the job's end.
    if (jobRunning_) return std::nullopt;
    // Each painted row asks: a hand-over to the worker for each would cost more than the look.
    const ListRoots* roots = roots_();
    if (answering_.answersInPlace(roots ? roots->rootFor(row.path.view()) : nullptr)) {
        FileSystemProbe probe;
        return previewRename(row, settings, probe);
    }
    struct Look {
        FileRow row;
        RenameSettings settings;
        RenamePreview preview;
    };
    const auto look = std::make_shared<Look>(Look{row, settings, {}});
    const bool ended = worker_.run(
        [look] {
            FileSystemProbe probe;
            look->preview = previewRename(look->row, look->settings, probe);
        },
        kWaitForWorker);
    if (!ended) return std::nullopt;
    return look->preview;
}
