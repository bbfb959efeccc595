#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <string>
#include <vector>

#include "filelist/dropped_files.h"
#include "platform/code_page.h"
#include "ui/edit_text.h"
#include "ui/main_window.h"
#include "ui/run_gate.h"

namespace {

const QString kUriList = QStringLiteral("text/uri-list");

// Only drags that carry local files or folders are taken; text, links and pictures are not.
bool carriesLocalFiles(const QMimeData* mime) {
    return mime && mime->hasFormat(kUriList) &&
           !localPathsFromUriList(mime->data(kUriList)).empty();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (carriesLocalFiles(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (carriesLocalFiles(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    // The drop's own data is what counts: X's list of the drag's formats can come late from a
    // source that has just started, while the data itself is there.
    const QMimeData* mime = event->mimeData();
    const std::vector<std::string> paths =
        mime ? localPathsFromUriList(mime->data(kUriList)) : std::vector<std::string>();
    if (paths.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const ByteText text = droppedPathText(paths);
    if (text.empty()) return;
    // Ctrl adds to the list; a plain drop replaces it.
    if (event->modifiers() & Qt::ControlModifier) {
        appendDroppedFiles(text);
    } else {
        addDroppedFiles(text);
    }
}

void MainWindow::addDroppedFiles(const ByteText& droppedPathText) {
    if (!gate_->allows(UserAction::Drop)) return;
    // A drop replaces the list: a scan running below must not go on appending to it.
    stopScan(false);
    writeEditText(folderEdit_, gb18030ToQString(droppedPathText).value);
    // Each file's folder is held as it is listed: its renames act beneath that folder.
    work_.startDrop(droppedPathText);
    listDroppedFiles(droppedPathText, *fileList_);
}

void MainWindow::appendDroppedFiles(const ByteText& droppedPathText) {
    if (!gate_->allows(UserAction::Drop)) return;
    // The rows already listed stay; a running scan goes on appending after the added ones. A
    // file below the scanned folder is renamed beneath it, any other beneath its own folder.
    work_.addFiles(droppedPathText);
    ::appendDroppedFiles(droppedPathText, *fileList_);
}
