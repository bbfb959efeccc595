#include "engine/rename_preview.h"
#include "filelist/file_list.h"
#include "platform/path_probe.h"
#include "ui/main_window.h"
#include "ui/row_texts.h"

namespace {

FileRow listedRow(const FileList& list, int row) {
    return FileRow{list.cellText(row, FileList::kNameColumn),
                   list.cellText(row, FileList::kPathColumn)};
}

}  // namespace

bool MainWindow::rowWarns(int row) const {
    FileSystemProbe probe;
    return previewWarns(listedRow(*fileList_, row), renameSettings(), probe);
}

QString MainWindow::rowToolTip(int row) const {
    if (row < 0 || row >= fileList_->rowCount()) return QString();
    const FileRow listed = listedRow(*fileList_, row);
    FileSystemProbe probe;
    return previewToolTip(listed, previewRename(listed, renameSettings(), probe),
                          fileList_->rowNote(row));
}
