#include <QLineEdit>
#include <QPushButton>

#include "filelist/file_list.h"
#include "filelist/folder_scan.h"
#include "engine/path_text.h"
#include "platform/code_page.h"
#include "platform/os_path.h"
#include "platform/path_separator.h"
#include "ui/dry_run_preview.h"
#include "ui/event_pump.h"
#include "ui/main_window.h"
#include "ui/watched_run.h"

namespace {

class WindowScanHooks : public ScanHooks {
public:
    WindowScanHooks(const QLineEdit& markEdit, const bool& stop)
        : markEdit_(markEdit), stop_(stop) {}
    // Read for every name; converted again only when the field's text has changed.
    ByteText markText() override {
        const QString text = markEdit_.text();
        if (text != lastMark_) {
            lastMark_ = text;
            lastMarkBytes_ = qStringToGb18030(text).value;
        }
        return lastMarkBytes_;
    }
    void processPendingEvents() override { pump_.processPendingEvents(); }
    void waitingForFolders() override { pump_.processPendingEvents(); }
    bool stopRequested() override { return stop_; }

private:
    const QLineEdit& markEdit_;
    const bool& stop_;
    EventPump pump_;
    QString lastMark_;
    ByteText lastMarkBytes_;
};

// The folder to search, as the kernel reads the text: a "." or ".." in it is resolved through
// the folder's links before the search, so that the rows list what the renames will find.
ByteText scannedFolder(const ByteText& typed) {
    bool steps = false;
    for (const std::string_view name : pathNames(typed.view(), kPathSeparator)) {
        steps = steps || isDotName(name);
    }
    if (!steps) return typed;
    const Converted<std::string> os = gb18030ToUtf8(typed);
    if (!os.exact) return typed;
    const std::optional<std::string> resolved = resolvedFolder(os.value);
    if (!resolved) return typed;
    const Converted<ByteText> back = utf8ToGb18030(*resolved);
    return back.exact ? back.value : typed;
}

}  // namespace

void MainWindow::findFiles() {
    // Never inside a batch or Ctrl+Z, however it is reached (an accessibility action, a timer).
    if (WatchedRun::running()) return;
    // A scan never runs inside another: a click during a scan stops it at its next step, and
    // the loop below starts the new one once it has unwound. Any number of clicks make one.
    if (scanRunning()) {
        stopScan(true);
        return;
    }
    scanRunning_ = true;
    updateRenameButton();
    // The list grows by the row: the preview waits for the whole of it.
    preview_->suspend();
    do {
        scanStopRequested_ = false;
        scanRestartRequested_ = false;
        fileList_->clearList();
        WindowScanHooks hooks(*markEdit_, scanStopRequested_);
        // The folder is held before it is searched: every rename of the list acts beneath it.
        const ByteText folder = scannedFolder(qStringToGb18030(folderEdit_->text()).value);
        work_.startScan(folder);
        scanFolder(folder, *fileList_, hooks);
    } while (scanRestartRequested_ && !closed_);
    scanStopRequested_ = false;
    scanRestartRequested_ = false;
    scanRunning_ = false;
    updateRenameButton();
    preview_->resume();
}

void MainWindow::stopScan(bool restart) {
    if (!scanRunning()) return;
    scanStopRequested_ = true;
    scanRestartRequested_ = restart;
}
