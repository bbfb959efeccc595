#include "ui/rename_job.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "engine/batch_rename.h"
#include "engine/redo_batch.h"
#include "engine/undo_batch.h"
#include "platform/lane_hand_out.h"
#include "platform/log_location.h"
#include "platform/rename_history.h"
#include "ui/log_place_note.h"
#include "ui/window_rename_ports.h"

// The engine's three runs step alike; the job holds whichever it is.
struct RenameJob::Steps {
    virtual ~Steps() = default;
    virtual bool done() const = 0;
    virtual int64_t stepsMade() const = 0;
    virtual int64_t stepCount() const = 0;
    virtual void step() = 0;
};

template <class Run>
struct RenameJob::StepsOf : RenameJob::Steps {
    template <class... Args>
    explicit StepsOf(Args&&... args) : run(std::forward<Args>(args)...) {}
    bool done() const override { return run.done(); }
    int64_t stepsMade() const override { return run.stepsMade(); }
    int64_t stepCount() const override { return run.stepCount(); }
    void step() override { run.step(); }
    Run run;
};

RenameJob::RenameJob(Kind kind, ListRoots roots) : kind_(kind), roots_(std::move(roots)) {}

RenameJob::~RenameJob() = default;

std::unique_ptr<RenameJob> RenameJob::batch(const MainWindow& window, FileList& list,
                                            GatheredWork& work, QString& refused) {
    std::unique_ptr<RenameJob> job(new RenameJob(Kind::Batch, work.roots()));
    job->history_ = work.history();
    job->ports_ = std::make_unique<WindowRenamePorts>(window, list, job->roots_, job->history_);
    // Every attempt is recorded: a batch whose records could land nowhere does not start.
    if (!job->ports_->logReady()) {
        refused = QCoreApplication::translate("MainWindow", "未改名：%1")
                      .arg(logPlaceNote(renameLogLocation()));
        return nullptr;
    }
    // A new batch replaces what Ctrl+Z would take back, and begins its entry in the history.
    BatchRecord& record = work.startBatch();
    job->record_ = &record;
    auto steps = std::make_unique<StepsOf<BatchRun>>(*job->ports_, &record);
    job->batchRun_ = &steps->run;
    job->steps_ = std::move(steps);
    job->lanes_ =
        std::make_unique<LaneHandOut>(*job->batchRun_, *job->ports_, *job->ports_, job->history_);
    return job;
}

std::unique_ptr<RenameJob> RenameJob::fromHistory(const MainWindow& window, FileList& list,
                                                  RenameHistory& history,
                                                  GatheredWork::Stored stored, Kind kind) {
    std::unique_ptr<RenameJob> job(new RenameJob(kind, stored.roots));
    job->history_ = &history;
    job->stored_ = std::move(stored);
    job->lost_ = job->stored_.lost;
    job->record_ = &job->stored_.batch.record;
    job->ports_ =
        std::make_unique<WindowRenamePorts>(window, list, job->roots_, &history, job->lost_ > 0);
    job->ports_->setBatchBegan(job->stored_.batch.entry.at);
    if (kind == Kind::Redo) {
        job->steps_ = std::make_unique<StepsOf<RedoRun>>(*job->record_, job->stored_.batch.kept,
                                                         *job->ports_, *job->ports_);
    } else {
        job->steps_ = std::make_unique<StepsOf<UndoRun>>(*job->record_, *job->ports_);
    }
    return job;
}

std::unique_ptr<RenameJob> RenameJob::lastBatch(const MainWindow& window, FileList& list,
                                                GatheredWork::Batch taken) {
    std::unique_ptr<RenameJob> job(new RenameJob(Kind::Undo, std::move(taken.roots)));
    job->ownRecord_ = std::move(taken.record);
    job->ports_ = std::make_unique<WindowRenamePorts>(window, list, job->roots_);
    job->steps_ = std::make_unique<StepsOf<UndoRun>>(job->ownRecord_, *job->ports_);
    return job;
}

QString RenameJob::activity() const {
    switch (kind_) {
        case Kind::Batch:
            return QCoreApplication::translate("MainWindow", "改名中");
        case Kind::Undo:
            return QCoreApplication::translate("MainWindow", "撤销中");
        case Kind::Redo:
            return QCoreApplication::translate("MainWindow", "重做中");
    }
    return QString();
}

bool RenameJob::done() const {
    return !steps_ || steps_->done();
}

int64_t RenameJob::stepsMade() const {
    return steps_ ? steps_->stepsMade() : 0;
}

int64_t RenameJob::stepCount() const {
    return steps_ ? steps_->stepCount() : 0;
}

void RenameJob::step() {
    if (batchRun_ && history_ && history_->writing()) noteAhead();
    if (lanes_) lanes_->handOut();
    steps_->step();
}

void RenameJob::stop() {
    if (lanes_) lanes_->stop();
}

void RenameJob::noteAhead() {
    // Renames are noted in the history two runs ahead of the row being renamed: a run's notes
    // are written while the run before it is renamed, and the batch seldom waits for them.
    constexpr int32_t kRun = 8192;
    const int32_t next = batchRun_->rowsHandled();
    const auto end = static_cast<int32_t>(history_->intentsEnd());
    if (end < next + 2 * kRun && end < batchRun_->rowCount()) {
        const int32_t past = batchRun_->forRowsAhead(
            std::max(end, next), kRun,
            [this](std::size_t index, const FileRow& row, const ByteText& newPath) {
                history_->intend(index, row, newPath);
                return true;
            });
        history_->intendedUpTo(static_cast<std::size_t>(past));
    }
    const auto index = static_cast<std::size_t>(next);
    if (!history_->intended(index)) history_->awaitIntended(index);
}

void RenameJob::beforePaint() {
    ports_->settleList();
    ports_->distrust();
    if (history_) history_->commit();
}

int32_t RenameJob::rowsTakenFromTop() const {
    return ports_ ? ports_->takenFromTop() : 0;
}

void RenameJob::finish() {
    const bool whole = steps_->done();
    // Renames under way in lanes land first; then the run and its ports go: the log settles,
    // the folders they opened close.
    if (lanes_) lanes_->stop();
    lanes_.reset();
    steps_.reset();
    batchRun_ = nullptr;
    ports_.reset();
    if (!history_) return;
    // A batch's entry ends whole or stopped: it holds every row the batch handled. An undo or
    // a redo stopped half way is taken up where it stopped by the next one.
    if (kind_ == Kind::Batch || whole) {
        history_->finish();
    } else {
        history_->commit();
    }
    trouble_ = history_->trouble();
}
