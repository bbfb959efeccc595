#include <QCoreApplication>

#include "engine/rename_preview.h"
#include "filelist/file_list.h"
#include "platform/code_page.h"
#include "ui/dry_run_preview.h"
#include "ui/log_place_note.h"
#include "ui/main_window.h"
#include "ui/reason_names.h"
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
        const RowPrediction prediction = preview_->prediction(row);
        return prediction.outcome != PreviewOutcome::Rename || prediction.folderChanges;
    }
    // Asked off the window's thread: a mount that does not answer leaves the row unmarked.
    const std::optional<RenamePreview> alone =
        preview_->rowAlone(listedRow(*fileList_, row), settings);
    return alone && alone->warns();
}

MainWindow::RowForecast MainWindow::rowForecast(int row) const {
    const FileRow listed = listedRow(*fileList_, row);
    const RenameSettings settings = renameSettings();
    if (preview_->covers(row)) {
        const RowPrediction prediction = preview_->prediction(row);
        ReasonNames names =
            reasonNames(*fileList_, row, prediction.outcome, prediction.takenBy, settings);
        names.character = prediction.character;
        return {previewLine(prediction.outcome, prediction.folderChanges, names, false),
                applyRenameRule(listed, settings).newPath};
    }
    // Asked off the window's thread: a mount that does not answer leaves the row unchecked.
    if (const std::optional<RenamePreview> alone = preview_->rowAlone(listed, settings)) {
        ReasonNames names = reasonNames(*fileList_, row, alone->outcome, -1, settings);
        names.character = alone->character;
        return {previewLine(alone->outcome, alone->folderChanges, names, true), alone->newPath};
    }
    const QString unchecked =
        preview_->jobRunning() ? tr("改名进行中，尚未检查") : tr("文件系统没有回应，尚未检查");
    return {unchecked, applyRenameRule(listed, settings).newPath};
}

QString MainWindow::rowToolTip(int row) const {
    if (row < 0 || row >= fileList_->rowCount()) return QString();
    const RowForecast forecast = rowForecast(row);
    return previewToolTip(listedRow(*fileList_, row), forecast.line, forecast.newPath,
                          fileList_->rowNote(row));
}

QString MainWindow::rowDescription(int row) const {
    if (row < 0 || row >= fileList_->rowCount()) return QString();
    const RowForecast forecast = rowForecast(row);
    QString text = forecast.line;
    if (!forecast.newPath.empty() &&
        forecast.newPath != fileList_->cellText(row, FileList::kPathColumn)) {
        text += QCoreApplication::translate("RowTexts", "\n新路径：") +
                gb18030ToQString(forecast.newPath).value;
    }
    // Why the last batch did not rename it, as its tooltip says: a screen reader sees no tooltip.
    const QString note = fileList_->rowNote(row);
    if (!note.isEmpty()) text += QStringLiteral("\n\n") + note;
    return text;
}

QString MainWindow::renameSummary() const {
    // An empty list has nothing to sum up: a click would do nothing.
    if (!preview_ || !preview_->complete() || preview_->run()->rowCount() == 0) return QString();
    const QString counts = batchSummary(preview_->run()->counts());
    const QString logPlace = logPlaceNote(renameLogLocation());
    return logPlace.isEmpty() ? counts : counts + QLatin1Char('\n') + logPlace;
}
