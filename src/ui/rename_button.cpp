#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleHints>
#include <memory>

#include "filelist/file_list.h"
#include "ui/dry_run_preview.h"
#include "ui/history_texts.h"
#include "ui/input_mode_edit.h"
#include "ui/main_window.h"
#include "ui/outcome_texts.h"
#include "ui/rename_job.h"
#include "ui/run_gate.h"
#include "ui/status_line.h"

namespace {

// The second press of a double click is no click of its own: a batch quick enough to end
// between the two would otherwise run again over the rows the first one kept.
class SingleClicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) return true;
        if (event->type() != QEvent::MouseButtonPress) return false;
        const quint64 at = static_cast<QMouseEvent*>(event)->timestamp();
        const auto interval =
            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (pressed_ && at >= lastPress_ && at - lastPress_ < interval) return true;
        pressed_ = true;
        lastPress_ = at;
        return false;
    }

private:
    bool pressed_ = false;
    quint64 lastPress_ = 0;
};

}  // namespace

void MainWindow::wireRenameButton() {
    renameButton_->installEventFilter(new SingleClicks(renameButton_));
    connect(renameButton_, &QPushButton::clicked, this, &MainWindow::runBatch);
}

void MainWindow::runBatch() {
    if (!gate_->allows(UserAction::Rename)) return;
    // Nothing to rename: what Ctrl+Z would take back stays.
    if (fileList_->rowCount() == 0) return;
    // The batch must read the position as normalised on leaving the field, so the field loses
    // the focus before anything is read, however the button was pressed.
    if (secondaryEdit_->hasFocus()) renameButton_->setFocus(Qt::OtherFocusReason);
    preview_->suspendForJob(true);
    QString refused;
    const std::unique_ptr<RenameJob> job = RenameJob::batch(*this, *fileList_, work_, refused);
    if (!job) {
        preview_->resume();
        status_->tell(refused);
        return;
    }
    // Closed during the batch: it stopped after a whole row, and the program ends.
    if (runJob(*job)) return;
    preview_->resume();
    QString outcome = batchOutcome(work_.lastBatch());
    if (job->historyTrouble() != HistoryTrouble::None) {
        work_.markLastBatchNotKept();
        outcome += QLatin1Char('\n') + historyNotKeptText(job->historyTrouble());
    }
    status_->tell(outcome);
    showRenameSummary();
}
