#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "engine/dry_run.h"
#include "platform/answering_mount.h"
#include "platform/call_thread.h"

class FileList;
class ListRoots;

// The preview of the whole work list: the batch run dry (DryRun) over the list as it is, with
// the settings a batch would read now. It runs in slices between the window's events, starts
// again whenever the list or a setting changes, and rests once it has covered every row.
// Its questions to the file system are asked on a worker thread that the window's thread waits
// for only a little while: a mount that stops answering leaves the window answering, and the
// rows not asked about yet stay provisional until the answer comes.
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
    // While a rename job runs nothing is looked at for a painted row: the job's own calls are the
    // only ones on the mount. A batch takes rows off the list's top as it goes (jobTookRows): the
    // rows it has not reached keep what was predicted before the click.
    void suspendForJob(bool predictionStands);
    void jobTookRows(int32_t count) { taken_ = count; }
    bool jobRunning() const { return jobRunning_; }

    // The current run, or null while none has started since the last change, and while a slice
    // of it waits on the file system.
    const DryRun* run() const;
    bool covers(int row) const {
        const DryRun* current = shownRun();
        return current && current->covers(row + shownFrom());
    }
    // What the run shown predicts for a row it covers, the row taking its name counted as a
    // row of the list now (-1 when that row has left it); the settings it ran with.
    RowPrediction prediction(int row) const;
    const RenameSettings& predictedSettings() const { return shownRun()->settings(); }
    // True once the current run has covered every row of the list.
    bool complete() const {
        const DryRun* current = run();
        return current && current->done();
    }
    // Runs the preview to its end at once, on this thread (for tests and benchmarks).
    void finish();

    // A row the run has not reached, on its own (the rule, a look at its new path): asked in
    // place beneath a local disk, else on the worker; nothing while the file system keeps the
    // worker waiting.
    std::optional<RenamePreview> rowAlone(const FileRow& row, const RenameSettings& settings);

signals:
    // A new run is on its way, or the file system keeps the current one waiting: what was shown
    // of the last one is void.
    void restarted();
    // Rows from .. to - 1 are covered now (emitted at most once a slice).
    void progressed(int from, int to);
    // The run has covered the whole list.
    void completed();

private:
    struct Box;
    void startRun();
    void runSlice();
    void lateJobEnded();
    const DryRun* shownRun() const;
    int32_t shownFrom() const { return standing_ ? taken_ : 0; }

    const FileList& list_;
    std::function<RenameSettings()> settings_;
    std::function<const ListRoots*()> roots_;
    // The current run with everything it uses, shared with the slice that runs it.
    std::shared_ptr<Box> box_;
    // The current run's slice ran past its deadline and still runs on the worker.
    bool inFlight_ = false;
    QTimer slice_;
    bool suspended_ = false;
    bool jobRunning_ = false;
    // The run shown while a batch runs, and the rows the batch took off the list's top so far.
    std::shared_ptr<Box> standing_;
    int32_t taken_ = 0;
    AnsweringFolders answering_;
    CallThread worker_;
};
