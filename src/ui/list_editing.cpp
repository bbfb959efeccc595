/*
 * Attaches editing to the file list view: two actions that the view shows as its context menu,
 * removing rows on Delete and adding files from a dialog, plus sorting on header clicks. Every
 * entry point that changes the list first asks mayEdit, and nothing happens while it answers
 * false. The remembered sort column and order are shared by sortByColumn, orderVoided and
 * forgetOrder, and the header's indicator is set from them each time they change. Added paths go
 * to appendPaths and are not inserted here.
 */
#include "ui/list_editing.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <algorithm>
#include <utility>
#include <vector>

#include "filelist/file_list.h"
#include "ui/file_list_view.h"
#include "ui/folder_picker.h"

namespace {

// Uses Qt's own dialog rather than the platform's. A cancel gives the empty list, and URLs that
// are not local files are dropped.
QStringList showSystemFilesDialog(QWidget* parent) {
    keepNoToolkitSettings();
    QFileDialog dialog(parent, QCoreApplication::translate("ListEditing", "添加文件"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, QCoreApplication::translate("ListEditing", "确定"));
    dialog.setLabelText(QFileDialog::Reject, QCoreApplication::translate("ListEditing", "取消"));
    if (dialog.exec() != QDialog::Accepted) return {};
    QStringList paths;
    for (const QUrl& url : dialog.selectedUrls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    return paths;
}

}  // namespace

ListEditing::ListEditing(FileListView& view, FileList& list, std::function<bool()> mayEdit,
                         std::function<void(const QStringList&)> appendPaths, QObject* parent)
    : QObject(parent),
      showFilesDialog(showSystemFilesDialog),
      view_(view),
      list_(list),
      mayEdit_(std::move(mayEdit)),
      appendPaths_(std::move(appendPaths)),
      remove_(new QAction(QCoreApplication::translate("ListEditing", "从列表中移除"), &view)),
      add_(new QAction(QCoreApplication::translate("ListEditing", "添加文件…"), &view)) {
    remove_->setObjectName(QStringLiteral("RemoveRowsAction"));
    remove_->setShortcut(QKeySequence::Delete);
    // Delete takes rows out only while the list has the focus: in a field it deletes text.
    remove_->setShortcutContext(Qt::WidgetShortcut);
    add_->setObjectName(QStringLiteral("AddFilesAction"));
    view.addAction(remove_);
    view.addAction(add_);
    // With this policy the two actions added to the view make up its whole context menu.
    view.setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(remove_, &QAction::triggered, this, [this] { removeSelectedRows(); });
    connect(add_, &QAction::triggered, this, &ListEditing::addFiles);
    connect(view.header(), &QHeaderView::sectionClicked, this, &ListEditing::sortByColumn);
    // Rows added after a sort stand at the end, out of the order the header shows.
    connect(&list, &QAbstractItemModel::rowsInserted, this, &ListEditing::forgetOrder);
    // A reset that leaves rows keeps the indicator; only one that empties the list clears it.
    connect(&list, &QAbstractItemModel::modelReset, this, [this] {
        if (list_.rowCount() == 0) forgetOrder();
    });
}

// Gives 0 without touching the list when editing is barred or nothing is selected.
int ListEditing::removeSelectedRows() {
    if (!mayEdit_()) return 0;
    QItemSelectionModel* selection = view_.selectionModel();
    if (!selection || !selection->hasSelection()) return 0;
    // Ranges, not indexes: a selection of a million rows is a handful of ranges.
    std::vector<std::pair<int32_t, int32_t>> ranges;
    for (const QItemSelectionRange& range : selection->selection()) {
        // top and bottom are inclusive rows. min_element compares the pairs by top first, so with
        // ranges (5,9) and (2,3) firstGone is 2.
        ranges.emplace_back(range.top(), range.bottom());
    }
    const int firstGone =
        ranges.empty() ? 0 : std::min_element(ranges.begin(), ranges.end())->first;
    const int removed = list_.removeRowRanges(ranges);
    // The row that took the place of the first one removed becomes current, ready for the next
    // Delete.
    const int rows = list_.rowCount();
    if (rows > 0) {
        // Clamped to the new last row: with 10 rows, removing rows 8 and 9 leaves 8 rows, and row
        // 7 becomes current.
        const QModelIndex next = list_.index(std::min(firstGone, rows - 1), 0);
        selection->setCurrentIndex(next,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    return removed;
}

// Only the name and path columns sort, and the new-name column only while it is shown. The first
// click on a column sorts ascending, a second descending, a third ascending again; a click on
// another column starts that column at ascending.
void ListEditing::sortByColumn(int column) {
    if (!mayEdit_()) return;
    const bool newNames = column == FileList::kNewNameColumn && list_.newNamesShown();
    if (column != FileList::kNameColumn && column != FileList::kPathColumn && !newNames) return;
    const Qt::SortOrder order = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    list_.sort(column, order);
    sortColumn_ = column;
    sortOrder_ = order;
    view_.header()->setSortIndicator(column, order);
}

// A column other than the sorted one leaves the order and the indicator alone.
void ListEditing::orderVoided(int column) {
    if (column == sortColumn_) forgetOrder();
}

void ListEditing::addFiles() {
    if (!mayEdit_()) return;
    // The dialog function can be emptied from outside, and then the action does nothing.
    if (!showFilesDialog) return;
    const QStringList paths = showFilesDialog(&view_);
    if (!paths.isEmpty()) appendPaths_(paths);
}

// Column -1 removes the indicator from every header section.
void ListEditing::forgetOrder() {
    sortColumn_ = -1;
    sortOrder_ = Qt::AscendingOrder;
    view_.header()->setSortIndicator(-1, Qt::AscendingOrder);
}
