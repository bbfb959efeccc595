#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include "engine/text_ops.h"
#include "filelist/dropped_files.h"
#include "platform/code_page.h"
#include "platform/path_separator.h"
#include "ui/edit_text.h"
#include "ui/main_window.h"
#include "ui/watched_run.h"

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
    if (!carriesLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const ByteText text = droppedPathText(localPathsFromUriList(event->mimeData()->data(kUriList)));
    if (text.empty()) return;
    // Ctrl adds to the list; a plain drop replaces it.
    if (event->modifiers() & Qt::ControlModifier) {
        appendDroppedFiles(text);
    } else {
        addDroppedFiles(text);
    }
}

void MainWindow::addDroppedFiles(const ByteText& droppedPathText) {
    // Never inside a batch or Ctrl+Z, however it is reached (an accessibility action, a timer).
    if (WatchedRun::running()) return;
    // A drop replaces the list: a scan running below must not go on appending to it.
    stopScan(false);
    listRoot_ = ByteText();
    writeEditText(folderEdit_, gb18030ToQString(droppedPathText).value);
    listDroppedFiles(droppedPathText, *fileList_);
}

void MainWindow::appendDroppedFiles(const ByteText& droppedPathText) {
    if (WatchedRun::running()) return;
    // The rows already listed stay; a running scan goes on appending after the added ones. No
    // rename follows a link below the scanned folder, so that folder stays the root only while
    // every row lies below it.
    if (!listRoot_.empty()) {
        const std::string below = listRoot_.view().back() == kPathSeparator
                                      ? std::string(listRoot_.view())
                                      : std::string(listRoot_.view()) + kPathSeparator;
        for (const ByteText& piece : splitText(droppedPathText, ByteText("\r\n"))) {
            if (piece.view().substr(0, below.size()) != below) {
                listRoot_ = ByteText();
                break;
            }
        }
    }
    ::appendDroppedFiles(droppedPathText, *fileList_);
}
