#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "engine/undo_batch.h"
#include "filelist/file_list.h"
#include "ui/file_list_view.h"
#include "ui/input_mode_edit.h"
#include "ui/main_window.h"
#include "ui/window_rename_ports.h"

void MainWindow::wirePreviewAndUndo() {
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undo->setObjectName(QStringLiteral("UndoShortcut"));
    undo->setContext(Qt::WindowShortcut);
    connect(undo, &QShortcut::activated, this, &MainWindow::undoLastBatch);
    renameButton_->setToolTip(QStringLiteral("按 Ctrl+Z 可撤销上一次改名"));

    fileListView_->rowWarns = [this](int row) { return rowWarns(row); };
    fileListView_->rowToolTip = [this](int row) { return rowToolTip(row); };
    // The preview follows the settings: a repaint asks again for the painted rows only.
    const auto repaintList = [this] { fileListView_->viewport()->update(); };
    connect(primaryEdit_, &QLineEdit::textChanged, this, repaintList);
    connect(secondaryEdit_, &QLineEdit::textChanged, this, repaintList);
    connect(modeButtons_, &QButtonGroup::idToggled, this, repaintList);
}

void MainWindow::undoLastBatch() {
    if (scanRunning() || lastBatch_.empty()) return;
    // One level: whatever happens, this batch cannot be taken back twice.
    const BatchRecord batch = std::move(lastBatch_);
    lastBatch_.clear();
    WindowRenamePorts ports(*this, *fileList_);
    undoBatch(batch, ports);
}
