#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <memory>
#include <optional>

#include "engine/path_text.h"
#include "filelist/file_list.h"
#include "filelist/folder_scan.h"
#include "platform/call_thread.h"
#include "platform/code_page.h"
#include "platform/os_path.h"
#include "platform/path_separator.h"
#include "ui/dry_run_preview.h"
#include "ui/event_pump.h"
#include "ui/main_window.h"
#include "ui/outcome_texts.h"
#include "ui/run_gate.h"
#include "ui/status_line.h"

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

// The folder a scan searches, and the same folder held.
struct HeldScanFolder {
    ByteText folder;
    ListRoots roots;
};

// Resolves and holds the typed folder on a thread of its own: a mount whose daemon does not
// answer holds up that thread, never the window's, which lets its events run meanwhile. Nothing
// once the scan is asked to stop first (a new Find, a drop, the window closed): the thread is
// left to end when its call returns.
std::optional<HeldScanFolder> holdScanFolder(const ByteText& typed, ScanHooks& hooks) {
    const auto held = std::make_shared<HeldScanFolder>();
    CallThread thread;
    bool came = thread.run(
        [held, typed] {
            held->folder = scannedFolder(typed);
            held->roots.hold(held->folder);
        },
        std::chrono::milliseconds(4));
    while (!came) {
        hooks.waitingForFolders();
        if (hooks.stopRequested()) return std::nullopt;
        came = thread.returned(std::chrono::milliseconds(4));
    }
    return std::move(*held);
}

}  // namespace

void MainWindow::findFiles() {
    if (!gate_->allows(UserAction::Find)) return;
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
    status_->working(tr("查找中"));
    // Where the last round looked, for the sentence that none was found.
    QString looked;
    do {
        scanStopRequested_ = false;
        scanRestartRequested_ = false;
        fileList_->clearList();
        WindowScanHooks hooks(*markEdit_, scanStopRequested_);
        // The folder is held before it is searched: every rename of the list acts beneath it.
        std::optional<HeldScanFolder> held =
            holdScanFolder(qStringToGb18030(folderEdit_->text()).value, hooks);
        if (!held) continue;
        // An empty field searches the root, as the scan appends the separator to any folder.
        looked = held->folder.empty() ? QString(QLatin1Char(kPathSeparator))
                                      : gb18030ToQString(held->folder).value;
        work_.startScan(std::move(held->roots));
        scanFolder(held->folder, *fileList_, hooks);
    } while (scanRestartRequested_ && !closed_);
    // Stopped by a drop (or the close), the list is no longer what this Find found.
    const bool stopped = scanStopRequested_;
    scanStopRequested_ = false;
    scanRestartRequested_ = false;
    scanRunning_ = false;
    updateRenameButton();
    preview_->resume();
    if (stopped) {
        status_->workStopped();
    } else if (fileList_->rowCount() > 0) {
        status_->tell(foundText(fileList_->rowCount()));
    } else {
        status_->tell(noneFoundText(looked, markEdit_->text()));
    }
}

void MainWindow::stopScan(bool restart) {
    if (!scanRunning()) return;
    scanStopRequested_ = true;
    scanRestartRequested_ = restart;
}
