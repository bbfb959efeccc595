#include "engine/rename_preview.h"
#include "filelist/file_list.h"
#include "ui/dry_run_preview.h"
#include "ui/main_window.h"
#include "ui/row_texts.h"

namespace {

FileRow listedRow(const FileList& list, int row) {
    return FileRow{list.cellText(row, FileList::kNameColumn),
                   list.cellText(row, FileList::kPathColumn)};
}

}  // namespace

bool MainWindow::rowWarns(int row) const {
    const RenameSettings settings = renameSettings();
    // Before a mode is chosen no batch can run, so no row is trouble yet.
    if (settings.mode == RenameMode::NoMode) return false;
    if (preview_->covers(row)) {
        const RowPrediction prediction = preview_->run()->prediction(row);
        return prediction.outcome != PreviewOutcome::Rename || prediction.folderChanges;
    }
    // Asked off the window's thread: a mount that does not answer leaves the row unmarked.
    const std::optional<RenamePreview> alone =
        preview_->rowAlone(listedRow(*fileList_, row), settings);
    return alone && alone->warns();
}

QString MainWindow::rowToolTip(int row) const {
    if (row < 0 || row >= fileList_->rowCount()) return QString();
    const FileRow listed = listedRow(*fileList_, row);
    const RenameSettings settings = renameSettings();
    QString line;
    ByteText newPath;
    if (preview_->covers(row)) {
        const RowPrediction prediction = preview_->run()->prediction(row);
        newPath = applyRenameRule(listed, settings).newPath;
        line = previewLine(prediction.outcome, prediction.folderChanges, prediction.takenBy, false);
    } else if (const std::optional<RenamePreview> alone = preview_->rowAlone(listed, settings)) {
        newPath = alone->newPath;
        line = previewLine(alone->outcome, alone->folderChanges, -1, true);
    } else {
        newPath = applyRenameRule(listed, settings).newPath;
        line = tr("文件系统没有回应，尚未检查");
    }
    return previewToolTip(listed, line, newPath, fileList_->rowNote(row));
}

QString MainWindow::renameSummary() const {
    // An empty list has nothing to sum up: a click would do nothing.
    if (!preview_ || !preview_->complete() || preview_->run()->rowCount() == 0) return QString();
    return batchSummary(preview_->run()->counts());
}
