#include <QPushButton>

#include "engine/batch_rename.h"
#include "ui/dry_run_preview.h"
#include "ui/input_mode_edit.h"
#include "ui/main_window.h"
#include "ui/outcome_announcement.h"
#include "ui/window_rename_ports.h"

void MainWindow::runBatch() {
    // However the click came (a queued one included), a scan's half-made list is never renamed.
    if (scanRunning()) return;
    // The batch must read the position as normalised on leaving the field, so the field loses
    // the focus before anything is read, however the button was pressed.
    if (secondaryEdit_->hasFocus()) renameButton_->setFocus(Qt::OtherFocusReason);
    preview_->suspend();
    WindowRenamePorts ports(*this, *fileList_);
    // A new batch replaces what Ctrl+Z would take back.
    lastBatch_.clear();
    lastBatch_ = runBatchRename(ports);
    preview_->resume();
    announceBatchOutcome(this, lastBatch_);
}
