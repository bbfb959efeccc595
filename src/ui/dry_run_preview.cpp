#include "ui/dry_run_preview.h"

#include <QElapsedTimer>

#include "filelist/file_list.h"

namespace {

// A slice stops after this long, so that the window's events wait at most about as much.
constexpr qint64 kSliceNs = 8'000'000;
// Rows handled between two looks at the clock.
constexpr int32_t kRowsPerLook = 64;

}  // namespace

class DryRunPreview::Rows : public ListedRows {
public:
    explicit Rows(const FileList& list) : list_(list) {}
    int32_t rowCount() const override { return list_.rowCount(); }
    ByteText cellText(int32_t row, int32_t column) const override {
        return list_.cellText(row, column);
    }

private:
    const FileList& list_;
};

DryRunPreview::DryRunPreview(const FileList& list, std::function<RenameSettings()> settings,
                             std::function<const ListRoots*()> roots, QObject* parent)
    : QObject(parent),
      rows_(std::make_unique<Rows>(list)),
      settings_(std::move(settings)),
      roots_(std::move(roots)) {
    slice_.setSingleShot(true);
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &DryRunPreview::runSlice);
}

DryRunPreview::~DryRunPreview() = default;

void DryRunPreview::restart() {
    run_.reset();
    if (suspended_) return;
    slice_.start();
    emit restarted();
}

void DryRunPreview::suspend() {
    suspended_ = true;
    run_.reset();
    slice_.stop();
}

void DryRunPreview::resume() {
    suspended_ = false;
    restart();
}

void DryRunPreview::finish() {
    if (suspended_) return;
    if (!run_) startRun();
    slice_.stop();
    const bool wasDone = run_->done();
    const int from = run_->rowsCovered();
    while (!run_->done()) run_->advance(1 << 16);
    if (!wasDone) {
        emit progressed(from, run_->rowsCovered());
        emit completed();
    }
}

void DryRunPreview::startRun() {
    facts_.setRoots(roots_());
    run_ = std::make_unique<DryRun>(*rows_, settings_(), facts_);
}

void DryRunPreview::runSlice() {
    if (suspended_) return;
    if (!run_) startRun();
    QElapsedTimer clock;
    clock.start();
    const int from = run_->rowsCovered();
    while (!run_->done() && clock.nsecsElapsed() < kSliceNs) run_->advance(kRowsPerLook);
    emit progressed(from, run_->rowsCovered());
    if (run_->done()) {
        emit completed();
    } else {
        slice_.start();
    }
}
