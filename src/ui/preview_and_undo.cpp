#include <QAccessible>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "engine/undo_batch.h"
#include "filelist/file_list.h"
#include "ui/dry_run_preview.h"
#include "ui/file_list_view.h"
#include "ui/input_mode_edit.h"
#include "ui/main_window.h"
#include "ui/outcome_announcement.h"
#include "ui/watched_run.h"
#include "ui/window_rename_ports.h"

namespace {

QString undoHint() {
    return MainWindow::tr("按 Ctrl+Z 可撤销上一次改名");
}

}  // namespace

void MainWindow::wirePreviewAndUndo() {
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undo->setObjectName(QStringLiteral("UndoShortcut"));
    undo->setContext(Qt::WindowShortcut);
    connect(undo, &QShortcut::activated, this, &MainWindow::undoLastBatch);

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
}

void MainWindow::showRenameSummary() {
    const QString summary = renameSummary();
    const QString tip = summary.isEmpty() ? undoHint() : summary + QLatin1Char('\n') + undoHint();
    if (renameButton_->toolTip() != tip) renameButton_->setToolTip(tip);
    if (renameButton_->accessibleDescription() != summary) {
        renameButton_->setAccessibleDescription(summary);
    }
}

void MainWindow::undoLastBatch() {
    if (scanRunning() || WatchedRun::running() || work_.lastBatch().empty()) return;
    // One level: whatever happens, this batch cannot be taken back twice. It is taken back
    // beneath the folders it ran in, whatever list was gathered since.
    const GatheredWork::Batch taken = work_.takeLastBatch();
    const BatchRecord& batch = taken.record;
    preview_->suspend();
    bool closeAsked = false;
    {
        WindowRenamePorts ports(*this, *fileList_, taken.roots);
        UndoRun run(batch, ports);
        closeAsked = WatchedRun::runToEnd(*this, tr("撤销中"), run, [&ports] { ports.distrust(); });
    }
    if (closeAsked) {
        close();
        return;
    }
    preview_->resume();
    announceUndoOutcome(this, batch, *fileList_);
}
