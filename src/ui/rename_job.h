#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "engine/batch_record.h"
#include "filelist/gathered_work.h"

class BatchRun;
class FileList;
class LaneHandOut;
class MainWindow;
class RenameHistory;
class WindowRenamePorts;

// One run of renames: a batch, a Ctrl+Z or a redo, in the shape of KDE's KJob. It owns what the
// run needs from its start to its end: the folders it runs beneath (held), its renamer and its
// log (the ports, the log opened before the first rename), the engine's stepwise run and its
// entry in the history. The window makes a job and shows its result; WatchedRun pumps its steps.
class RenameJob {
public:
    enum class Kind { Batch, Undo, Redo };

    // A batch over the window's list, its entry begun in the history. Null when its records
    // could land nowhere: then nothing was begun, and `refused` says why.
    static std::unique_ptr<RenameJob> batch(const MainWindow& window, FileList& list,
                                            GatheredWork& work, QString& refused);
    // Ctrl+Z (kind Undo) or a redo of a batch the history holds, its entry begun by the work.
    static std::unique_ptr<RenameJob> fromHistory(const MainWindow& window, FileList& list,
                                                  RenameHistory& history,
                                                  GatheredWork::Stored stored, Kind kind);
    // Ctrl+Z of the last batch where there is no history: once, beneath its own folders.
    static std::unique_ptr<RenameJob> lastBatch(const MainWindow& window, FileList& list,
                                                GatheredWork::Batch taken);
    ~RenameJob();
    RenameJob(const RenameJob&) = delete;
    RenameJob& operator=(const RenameJob&) = delete;

    Kind kind() const { return kind_; }
    // What the title says while it runs ("改名中").
    QString activity() const;

    // The stepwise run, for WatchedRun: a row (or a reverse) a step.
    bool done() const;
    int64_t stepsMade() const;
    int64_t stepCount() const;
    void step();
    // The run stops half way: what it began ahead of its steps (renames in lanes) is waited
    // for and handled, so that every rename made is in the list, the record and the history.
    void stop();
    // Brings the list and the history up to date with the steps made so far, before a paint;
    // whatever was opened is looked at again before the next row uses it.
    void beforePaint();
    // Rows the run took off the list's top so far (a batch takes each row it handles).
    int32_t rowsTakenFromTop() const;
    // Ends the history entry: a whole run marks it (its batch taken back or done again); one
    // stopped half way leaves it to the next Ctrl+Z or redo, which takes it up.
    void finish();

    // The batch the job ran or ran over: its rows and what became of them.
    const BatchRecord& record() const { return *record_; }
    // Folders the batch ran in that are no longer the ones it ran in (Ctrl+Z after a restart).
    int lostFolders() const { return lost_; }
    // Why the history could not keep the run whole (known once it has finished); None when it
    // kept it, or when there is no history.
    HistoryTrouble historyTrouble() const { return trouble_; }

private:
    struct Steps;
    template <class Run>
    struct StepsOf;
    RenameJob(Kind kind, ListRoots roots);
    // A batch's next renames noted in the history before they are made.
    void noteAhead();

    const Kind kind_;
    // The folders the run resolves beneath; the ports and the run refer to them.
    const ListRoots roots_;
    RenameHistory* history_ = nullptr;
    GatheredWork::Stored stored_;
    BatchRecord ownRecord_;
    const BatchRecord* record_ = &ownRecord_;
    int lost_ = 0;
    HistoryTrouble trouble_ = HistoryTrouble::None;
    std::unique_ptr<WindowRenamePorts> ports_;
    std::unique_ptr<Steps> steps_;
    // The batch's own run, when the job is a batch: it tells the rows to come.
    BatchRun* batchRun_ = nullptr;
    // Where the batch's rows lie on a slow mount: its rows ahead, renamed in lanes.
    std::unique_ptr<LaneHandOut> lanes_;
};
