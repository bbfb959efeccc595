#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "engine/dry_run.h"
#include "platform/dry_run_facts.h"

class FileList;

// The preview of the whole work list: the batch run dry (DryRun) over the list as it is, with
// the settings a batch would read now. It runs in slices between the window's events, starts
// again whenever the list or a setting changes, and rests once it has covered every row.
class DryRunPreview : public QObject {
    Q_OBJECT

public:
    // settings gives what a batch started now would read.
    // roots gives the folders the list was gathered in, held.
    DryRunPreview(const FileList& list, std::function<RenameSettings()> settings,
                  std::function<const ListRoots*()> roots, QObject* parent = nullptr);
    ~DryRunPreview() override;

    // The list or a setting changed: what was worked out is void; a new run starts soon.
    void restart();
    // While a batch or a scan changes the list row by row, no run is started; resume starts one.
    void suspend();
    void resume();
    bool suspended() const { return suspended_; }

    // The current run, or null while none has started since the last change.
    const DryRun* run() const { return run_.get(); }
    bool covers(int row) const { return run_ && run_->covers(row); }
    // True once the current run has covered every row of the list.
    bool complete() const { return run_ && run_->done(); }
    // Runs the preview to its end at once (for tests and benchmarks).
    void finish();

signals:
    // A new run is on its way: what was shown of the last one is void.
    void restarted();
    // Rows from .. to - 1 are covered now (emitted at most once a slice).
    void progressed(int from, int to);
    // The run has covered the whole list.
    void completed();

private:
    class Rows;
    void startRun();
    void runSlice();

    std::unique_ptr<Rows> rows_;
    std::function<RenameSettings()> settings_;
    std::function<const ListRoots*()> roots_;
    FileSystemFacts facts_;
    std::unique_ptr<DryRun> run_;
    QTimer slice_;
    bool suspended_ = false;
};
