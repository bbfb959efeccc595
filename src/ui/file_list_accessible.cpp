/*
 * Exposes FileListView to assistive technology as a table. installFileListAccessibility registers
 * a factory that builds a FileListAccessible for each view it is asked about, and that table makes
 * FileListCellAccessible objects only on demand through cell(), caching their registered ids in
 * cells_ keyed by row and model column. Children are numbered headers first, then row by row in
 * the header's visual column order, while each cell stores the model column; logical() and
 * visual() translate between the two. The model's row, column, reset and layout signals drop every
 * cached cell, and a queued callback tells a listening tool of the change once per event-loop
 * turn.
 */
#include "ui/file_list_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <memory>

#include "ui/file_list_view.h"

namespace {

class FileListAccessible;

// One cell of the list, or (row -1) one column header. Made only when asked for, and dropped
// as soon as the rows or columns move, so that a cell never names another row's text. It holds
// the model's column; to a screen reader, columns count in the order they stand on screen.
class FileListCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // row is -1 for a header; column is the model (logical) column, not the on-screen position.
    FileListCellAccessible(FileListView* view, int row, int column)
        : view_(view), row_(row), column_(column) {}

    // The row is not checked: cells are dropped whenever rows change, so only the view's life (the
    // QPointer goes null when it is destroyed) and the column range are tested.
    bool isValid() const override {
        return view_ && view_->model() && column_ < view_->model()->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    // The view's own interface, which the installed factory builds as a FileListAccessible;
    // columnHeaderCells and table() rely on that.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QAccessible::Role role() const override {
        return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    // Name and Value both give the header caption or the cell's display data; every other text
    // kind is empty, and Description comes only for body cells from the view's rowDescription
    // hook.
    QString text(QAccessible::Text t) const override {
        // A cell's description is what the next batch would do with its row.
        if (t == QAccessible::Description && isValid() && !isHeader() && view_->rowDescription) {
            return view_->rowDescription(row_);
        }
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) return QString();
        if (isHeader()) return view_->model()->headerData(column_, Qt::Horizontal).toString();
        return view_->model()->index(row_, column_).data().toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Screen coordinates: a header section is placed through the header's viewport, a body cell
    // through the view's visualRect and the view's viewport.
    QRect rect() const override {
        if (!isValid()) return QRect();
        if (isHeader()) {
            const QHeaderView* header = view_->header();
            const QRect section(header->sectionViewportPosition(column_), 0,
                                header->sectionSize(column_), header->height());
            return QRect(header->viewport()->mapToGlobal(section.topLeft()), section.size());
        }
        const QRect cell = view_->visualRect(view_->model()->index(row_, column_));
        return QRect(view_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    // A cell is invisible when its rect misses the viewport's on-screen area or the view is
    // hidden. Headers carry only that flag. Selection follows the whole row, while focus needs the
    // view to hold focus and this exact cell to be current.
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) return st;
        const QRect visible(view_->viewport()->mapToGlobal(QPoint(0, 0)),
                            view_->viewport()->size());
        if (!visible.intersects(rect()) || !view_->isVisible()) st.invisible = true;
        if (isHeader()) return st;
        st.selectable = true;
        st.focusable = true;
        st.selected = isSelected();
        const QModelIndex current = view_->currentIndex();
        st.focused = view_->hasFocus() && current.row() == row_ && current.column() == column_;
        return st;
    }

    // Only body cells offer the table-cell interface; a header offers none.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface && !isHeader()) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    // Asked by row, with the root as parent, matching the view's row-wise selection.
    bool isSelected() const override {
        return isValid() && !isHeader() && view_->selectionModel() &&
               view_->selectionModel()->isRowSelected(row_, QModelIndex());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // The visual position, so a screen reader counts columns as they stand on screen; -1 once the
    // view is gone.
    int columnIndex() const override { return view_ ? view_->header()->visualIndex(column_) : -1; }
    // With rowIndexOrHeader, rebuilds the cache key that indexOfChild looks up.
    int modelColumn() const { return column_; }
    // The row, or -1 for a column header.
    int rowIndexOrHeader() const { return row_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool isHeader() const { return row_ < 0; }

    QPointer<FileListView> view_;
    int row_;
    int column_;
};

// The list view as a table. Its children are the two header cells, then the cells row by row,
// as in Qt's own tables.
class FileListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit FileListAccessible(FileListView* view) : QAccessibleWidget(view, QAccessible::Table) {
        // The list changes by the row while a folder is scanned: the cells made so far are
        // dropped at once (usually there are none), and an assistive tool, when one is
        // listening, hears of the changes once per turn of the event loop.
        watcher_.reset(new QObject);
        // Connected to the model the view holds when the table is made; every connection has
        // watcher_ as its context.
        QAbstractItemModel* model = view->model();
        if (model) {
            // Any change that can shift rows or columns goes through rowsChanged, which drops the
            // cached cells.
            const auto changed = [this] { rowsChanged(); };
            QObject::connect(model, &QAbstractItemModel::rowsInserted, watcher_.get(), changed);
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, watcher_.get(), changed);
            QObject::connect(model, &QAbstractItemModel::modelReset, watcher_.get(), changed);
            QObject::connect(model, &QAbstractItemModel::layoutChanged, watcher_.get(), changed);
            QObject::connect(model, &QAbstractItemModel::columnsInserted, watcher_.get(), changed);
            QObject::connect(model, &QAbstractItemModel::columnsRemoved, watcher_.get(), changed);
            // Cells read their text from the model each time, so a data change keeps them and only
            // tells the tool that names changed.
            QObject::connect(model, &QAbstractItemModel::dataChanged, watcher_.get(),
                             [this] { announce(QAccessible::NameChanged); });
        }
        // The current index moving is reported as focus on a cell, and a selection change as a
        // change within the table.
        if (QItemSelectionModel* selection = view->selectionModel()) {
            QObject::connect(selection, &QItemSelectionModel::currentChanged, watcher_.get(),
                             [this](const QModelIndex& current) { focusMoved(current); });
            QObject::connect(selection, &QItemSelectionModel::selectionChanged, watcher_.get(),
                             [this] { announce(QAccessible::SelectionWithin); });
        }
    }
    // Deletes every registered cell interface this table still holds.
    ~FileListAccessible() override { dropCells(); }

    FileListView* view() const { return static_cast<FileListView*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Children: headers first, then the cells.
    int childCount() const override { return (rowCount() + 1) * columnCount(); }
    // With columnCount zero, childCount is zero too, so the range check returns before the
    // division. Example with 3 columns: index 1 is the header at visual column 1 (row 7/3 - 1 = -1
    // for index 1... i.e. 1/3 - 1 = -1), and index 7 is row 7/3 - 1 = 1 at visual column 1, mapped
    // through logical().
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || index >= childCount()) return nullptr;
        return cell(index / columns - 1, logical(index % columns));
    }
    // A cell knows its own place, and the table only checks that the cell is one it made and
    // still holds: no search through the cells made so far.
    int indexOfChild(const QAccessibleInterface* child) const override {
        // An interface that is not one of this file's cells is not a child.
        const auto* cell = dynamic_cast<const FileListCellAccessible*>(child);
        if (!cell) return -1;
        // The id stored under the cell's key must map back to this very pointer; a key not held,
        // or held by a different interface, gives -1.
        const auto found = cells_.constFind(CellKey(cell->rowIndexOrHeader(), cell->modelColumn()));
        if (found == cells_.cend() || QAccessible::accessibleInterface(found.value()) != child)
            return -1;
        // Example with 3 columns: row 2 at visual column 0 gives (2 + 1) * 3 + 0 = 9.
        return (found.key().first + 1) * columnCount() + visual(found.key().second);
    }
    // The body is tried first. indexAt still maps points below or to the right of the viewport to
    // rows, so the point must also lie inside the viewport's rect; otherwise the header is tried,
    // where logicalIndexAt gives -1 past the last section.
    QAccessibleInterface* childAt(int x, int y) const override {
        FileListView* v = view();
        const QPoint inViewport = v->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = v->indexAt(inViewport);
        if (index.isValid() && v->viewport()->rect().contains(inViewport)) {
            return cell(index.row(), index.column());
        }
        const QPoint inHeader = v->header()->mapFromGlobal(QPoint(x, y));
        if (v->header()->rect().contains(inHeader)) {
            const int column = v->header()->logicalIndexAt(inHeader.x());
            if (column >= 0) return cell(-1, column);
        }
        return nullptr;
    }
    // Null unless the view holds focus and has a valid current index.
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        if (!view()->hasFocus() || !current.isValid()) return nullptr;
        return cell(current.row(), current.column());
    }

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // column here is visual and is turned into the model column before the cell is made.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        return cell(row, logical(column));
    }
    // Selection is by whole rows, so each selected row counts once for every column.
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows()) {
            for (int column = 0; column < columnCount(); ++column)
                cells.append(cell(row, logical(column)));
        }
        return cells;
    }
    // column is visual; the caption is that of the model column shown there.
    QString columnDescription(int column) const override {
        QAbstractItemModel* model = view()->model();
        return model ? model->headerData(logical(column), Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override {
        return view()->model() ? view()->model()->columnCount() : 0;
    }
    int rowCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    // QItemSelectionModel::selectedRows reports a row only when every column in it is selected,
    // which the view's row-wise selection ensures.
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (QItemSelectionModel* selection = view()->selectionModel()) {
            for (const QModelIndex& index : selection->selectedRows()) rows.append(index.row());
        }
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        QItemSelectionModel* selection = view()->selectionModel();
        return selection && selection->isRowSelected(row, QModelIndex());
    }
    // Makes the row current and the only selected row, as a click would.
    bool selectRow(int row) override {
        QItemSelectionModel* selection = view()->selectionModel();
        if (!selection || row < 0 || row >= rowCount()) return false;
        selection->setCurrentIndex(view()->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override {
        QItemSelectionModel* selection = view()->selectionModel();
        if (!selection || !isRowSelected(row)) return false;
        selection->select(view()->model()->index(row, 0),
                          QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Any table model change event drops the cached cells.
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

private:
    // Row (or -1) and the model's column.
    using CellKey = QPair<int, int>;

    // Both go through the header, the only place that knows the on-screen order of columns.
    int logical(int visualColumn) const { return view()->header()->logicalIndex(visualColumn); }
    int visual(int modelColumn) const { return view()->header()->visualIndex(modelColumn); }

    // Cells are made lazily; registerAccessibleInterface takes ownership and gives the id kept in
    // cells_, and later lookups turn that id back into the interface. The const table accessors
    // create cells, hence the mutable hash.
    QAccessibleInterface* cell(int row, int column) const {
        const CellKey key(row, column);
        auto found = cells_.constFind(key);
        if (found != cells_.cend()) return QAccessible::accessibleInterface(found.value());
        auto* made = new FileListCellAccessible(view(), row, column);
        cells_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // The ids are copied out and the hash emptied before each interface is deleted by id.
    void dropCells() {
        if (cells_.isEmpty()) return;
        const auto ids = cells_.values();
        cells_.clear();
        for (const QAccessible::Id id : ids) QAccessible::deleteAccessibleInterface(id);
    }

    // Cells are dropped at every change, even with no tool listening; the announcement is skipped
    // without an active tool and coalesced by resetPending_ while one is already queued.
    void rowsChanged() {
        dropCells();
        if (!QAccessible::isActive() || resetPending_) return;
        resetPending_ = true;
        QMetaObject::invokeMethod(
            watcher_.get(),
            [this] {
                // Cleared first, so a change arriving after this call can queue the next
                // announcement.
                resetPending_ = false;
                if (!QAccessible::isActive()) return;
                QAccessibleTableModelChangeEvent event(
                    view(), QAccessibleTableModelChangeEvent::ModelReset);
                QAccessible::updateAccessibility(&event);
                // The AT-SPI bridge of Qt 6.4 passes no table event on: a screen reader hears
                // of new children of the table instead, named by its first cell (or header).
                QAccessibleEvent children(view(), QAccessible::ObjectCreated);
                // With rows, columnCount is the index of row 0's first visible cell (3 columns
                // gives child 3); an empty list points at child 0, the first header.
                children.setChild(rowCount() > 0 ? columnCount() : 0);
                QAccessible::updateAccessibility(&children);
            },
            Qt::QueuedConnection);
    }

    void announce(QAccessible::Event type) {
        if (!QAccessible::isActive()) return;
        QAccessibleEvent event(view(), type);
        QAccessible::updateAccessibility(&event);
    }

    // The child index uses the same numbering as indexOfChild: row 4 at visual column 1 with 3
    // columns gives 5 * 3 + 1 = 16.
    void focusMoved(const QModelIndex& current) {
        if (!QAccessible::isActive() || !current.isValid() || !view()->hasFocus()) return;
        QAccessibleEvent event(view(), QAccessible::Focus);
        event.setChild((current.row() + 1) * columnCount() + visual(current.column()));
        QAccessible::updateAccessibility(&event);
    }

    // Row (or -1) and model column to the id of the registered cell interface.
    mutable QHash<CellKey, QAccessible::Id> cells_;
    // Context of every connection and of the queued reset, destroyed with the table, so those
    // connections end and a reset still queued is not run once the table is gone.
    std::unique_ptr<QObject> watcher_;
    // True while a reset announcement is queued and not yet run.
    bool resetPending_ = false;
};

// Any other class name gives null, leaving the object to other factories or to Qt's defaults.
QAccessibleInterface* fileListFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("FileListView")) return nullptr;
    auto* view = qobject_cast<FileListView*>(object);
    return view ? new FileListAccessible(view) : nullptr;
}

}  // namespace

// Headers are children 0 to columns - 1 in visual order, so this cell's header is the child at its
// own visual index.
QList<QAccessibleInterface*> FileListCellAccessible::columnHeaderCells() const {
    auto* table = static_cast<FileListAccessible*>(parent());
    if (!table || isHeader()) return {};
    return {table->child(columnIndex())};
}

// The static flag makes later calls return without installing the factory a second time.
void installFileListAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(fileListFactory);
}
