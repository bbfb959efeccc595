#include <QAccessible>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "filelist/file_list.h"
#include "ui/dry_run_preview.h"
#include "ui/file_list_view.h"
#include "ui/history_texts.h"
#include "ui/input_mode_edit.h"
#include "ui/main_window.h"
#include "ui/outcome_texts.h"
#include "ui/rename_job.h"
#include "ui/run_gate.h"
#include "ui/status_line.h"
#include "ui/watched_run.h"

namespace {

// A text field takes Ctrl+Z for its own typing. With nothing of its own to take back it lets
// the window's Ctrl+Z (and redo) through: a start leaves the focus in the empty folder field,
// and Ctrl+Z there must take the last batch back.
class FieldKeysThrough : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* field = qobject_cast<QLineEdit*>(receiver);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!field) return false;
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
                          key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
        if ((undo && !field->isUndoAvailable()) || (redo && !field->isRedoAvailable())) {
            event->ignore();
            return true;
        }
        return false;
    }
};

QShortcut* shortcut(MainWindow* window, const char* name, QKeySequence keys) {
    auto* key = new QShortcut(keys, window);
    key->setObjectName(QString::fromLatin1(name));
    key->setContext(Qt::WindowShortcut);
    return key;
}

// A Ctrl+Z or redo that took nothing: there was nothing to take, or the history could not
// begin its entry, and the sentence says which.
QString nothingDoneText(HistoryTrouble refusedBy, const QString& nothing) {
    if (refusedBy == HistoryTrouble::None) return nothing;
    return QCoreApplication::translate("MainWindow", "未改名：%1")
        .arg(historyTroubleText(refusedBy));
}

}  // namespace

void MainWindow::wirePreviewAndUndo() {
    connect(shortcut(this, "UndoShortcut", QKeySequence(Qt::CTRL | Qt::Key_Z)),
            &QShortcut::activated, this, &MainWindow::undoLastBatch);
    for (const auto& [name, keys] :
         {std::pair{"RedoShortcut", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
          std::pair{"RedoShortcutY", QKeySequence(Qt::CTRL | Qt::Key_Y)}}) {
        connect(shortcut(this, name, keys), &QShortcut::activated, this, &MainWindow::redoBatch);
    }
    auto* keysThrough = new FieldKeysThrough(this);
    for (QLineEdit* field : findChildren<QLineEdit*>()) field->installEventFilter(keysThrough);

    preview_ = new DryRunPreview(
        *fileList_, [this] { return renameSettings(); }, [this] { return &work_.roots(); }, this);
    fileListView_->rowWarns = [this](int row) { return rowWarns(row); };
    fileListView_->rowToolTip = [this](int row) { return rowToolTip(row); };
    // Any change of the list or of a setting makes the preview start again; it repaints the
    // painted rows as it goes, and the summary once it is through.
    const auto restart = [this] { preview_->restart(); };
    // A batch, a Ctrl+Z or a scan changes the list row by row with the preview suspended: the
    // list and the summary are brought up to date once, when it starts again.
    connect(preview_, &DryRunPreview::restarted, this, [this] {
        fileListView_->viewport()->update();
        showRenameSummary();
    });
    connect(primaryEdit_, &QLineEdit::textChanged, this, restart);
    connect(secondaryEdit_, &QLineEdit::textChanged, this, restart);
    connect(modeButtons_, &QButtonGroup::idToggled, this, restart);
    connect(fileList_, &QAbstractItemModel::rowsInserted, this, restart);
    connect(fileList_, &QAbstractItemModel::rowsRemoved, this, restart);
    connect(fileList_, &QAbstractItemModel::modelReset, this, restart);
    connect(fileList_, &QAbstractItemModel::dataChanged, this, restart);
    connect(fileList_, &QAbstractItemModel::layoutChanged, this, restart);
    // A slice repaints the list only when it reached rows that are on screen.
    connect(preview_, &DryRunPreview::progressed, this, [this](int from, int to) {
        const QRect shown = fileListView_->viewport()->rect();
        const QModelIndex top = fileListView_->indexAt(shown.topLeft());
        const QModelIndex bottom = fileListView_->indexAt(shown.bottomLeft());
        const int first = top.isValid() ? top.row() : 0;
        const int last = bottom.isValid() ? bottom.row() : fileList_->rowCount() - 1;
        if (from <= last && to > first) fileListView_->viewport()->update();
    });
    connect(preview_, &DryRunPreview::completed, this, &MainWindow::showRenameSummary);
    showRenameSummary();
    preview_->restart();
    // What the history found at the start is told once the window is there to tell it.
    QTimer::singleShot(0, this, &MainWindow::tellHistoryAtStart);
}

QString MainWindow::undoHint() {
    RenameHistory* history = work_.history();
    if (!history || work_.lastBatchNotKept()) {
        return work_.lastBatch().empty() ? QString() : tr("按 Ctrl+Z 可撤销上一次改名");
    }
    QString hint;
    if (const auto undoable = history->undoable()) hint = undoHintText(*undoable);
    if (const auto redoable = history->redoable()) {
        if (!hint.isEmpty()) hint += QLatin1Char('\n');
        hint += redoHintText(*redoable);
    }
    return hint;
}

void MainWindow::showRenameSummary() {
    const QString summary = renameSummary();
    const QString hint = undoHint();
    const QString tip =
        summary.isEmpty() || hint.isEmpty() ? summary + hint : summary + QLatin1Char('\n') + hint;
    if (renameButton_->toolTip() != tip) renameButton_->setToolTip(tip);
    if (renameButton_->accessibleDescription() != summary) {
        renameButton_->setAccessibleDescription(summary);
    }
}

void MainWindow::tellHistoryAtStart() {
    RenameHistory* history = work_.history();
    if (!history) return;
    QStringList notes;
    if (!history->setAside().empty()) {
        notes << setAsideText(QString::fromStdString(history->setAside()));
    }
    if (history->lostNewest()) notes << newestLostText();
    for (const HistoryEntry& entry : history->takeCutShort()) notes << cutShortText(entry);
    if (!notes.isEmpty()) status_->tell(notes.join(QLatin1Char('\n')));
    showRenameSummary();
}

void MainWindow::undoLastBatch() {
    if (!gate_->allows(UserAction::TakeBack)) return;
    if (!work_.history() || work_.lastBatchNotKept()) {
        undoWithoutHistory();
        return;
    }
    std::optional<GatheredWork::Stored> stored = work_.startUndo();
    if (!stored) {
        status_->tell(nothingDoneText(work_.refusedBy(), nothingToUndoText()));
        return;
    }
    runFromHistory(std::move(*stored), false);
}

void MainWindow::redoBatch() {
    if (!gate_->allows(UserAction::DoAgain) || !work_.history()) return;
    std::optional<GatheredWork::Stored> stored = work_.startRedo();
    if (!stored) {
        status_->tell(nothingDoneText(work_.refusedBy(), nothingToRedoText()));
        return;
    }
    runFromHistory(std::move(*stored), true);
}

void MainWindow::runFromHistory(GatheredWork::Stored stored, bool redo) {
    preview_->suspendForJob(false);
    const std::unique_ptr<RenameJob> job =
        RenameJob::fromHistory(*this, *fileList_, *work_.history(), std::move(stored),
                               redo ? RenameJob::Kind::Redo : RenameJob::Kind::Undo);
    if (runJob(*job)) return;
    preview_->resume();
    // Each outcome names the key that reverses it: a redo is taken back with Ctrl+Z, a
    // Ctrl+Z done again with Ctrl+Shift+Z.
    const BatchRecord& batch = job->record();
    const int64_t kept = fileList_->rowCount();
    QString outcome = redo ? batchOutcome(static_cast<int64_t>(batch.size()) - kept, kept)
                           : undoOutcome(batch, *fileList_, true);
    if (job->lostFolders() > 0) outcome += QLatin1Char('\n') + foldersLostText(job->lostFolders());
    if (job->historyTrouble() != HistoryTrouble::None) {
        outcome += QLatin1Char('\n') + historyNotKeptText(job->historyTrouble());
    }
    status_->tell(outcome);
    showRenameSummary();
}

bool MainWindow::runJob(RenameJob& job) {
    status_->working(job.activity());
    // Each paint lets events in: whatever was opened may have moved by the next row. The rows
    // done so far are in the history before the window paints them gone.
    const bool closeAsked = WatchedRun::runToEnd(
        *this, job.activity(), job,
        [this, &job] {
            job.beforePaint();
            preview_->jobTookRows(job.rowsTakenFromTop());
        },
        [&job] { job.stop(); });
    job.finish();
    if (closeAsked) close();
    return closeAsked;
}

void MainWindow::undoWithoutHistory() {
    if (work_.lastBatch().empty()) {
        status_->tell(nothingToUndoText());
        return;
    }
    // One level: whatever happens, this batch cannot be taken back twice. It is taken back
    // beneath the folders it ran in, whatever list was gathered since.
    preview_->suspendForJob(false);
    const std::unique_ptr<RenameJob> job =
        RenameJob::lastBatch(*this, *fileList_, work_.takeLastBatch());
    if (runJob(*job)) return;
    preview_->resume();
    // Without a history nothing is done again: the outcome has no key to name.
    status_->tell(undoOutcome(job->record(), *fileList_, false));
}
