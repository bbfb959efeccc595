/*
 * Draws a flat, single-level table of fixed-height rows without laying out any row: a row's
 * position is its index times rowHeight_, so hit tests, scrolling, selection and painting all
 * compute from row numbers. The horizontal QHeaderView owns column widths and order and sits in
 * the top viewport margin that updateGeometries sets. Row insertions and removals only queue a
 * vertical range update through scheduleVerticalRange, run once per event-loop turn, and painting
 * and selection regions cover only the rows on screen. Selection is by whole rows and is drawn in
 * the name column only while the view has focus.
 */
#include "ui/file_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "ui/file_list_accessible.h"
#include "ui/warning_colours.h"

FileListView::FileListView(QWidget* parent)
    : QAbstractItemView(parent), header_(new QHeaderView(Qt::Horizontal, this)) {
    // Installed from the constructor so the factory is in place before the view's interface is
    // first asked for.
    installFileListAccessibility();
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setAutoScroll(false);
    setTabKeyNavigation(false);

    header_->setSectionsClickable(true);
    header_->setSectionsMovable(false);
    header_->setSortIndicatorShown(true);
    // The indicator is shown, but section -1 marks no column until a sort is chosen.
    header_->setSortIndicator(-1, Qt::AscendingOrder);
    header_->setHighlightSections(false);
    header_->setStretchLastSection(false);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->setFocusPolicy(Qt::NoFocus);
    // Font height plus 4 pixels; recomputed on every font change.
    rowHeight_ = fontMetrics().height() + 4;

    // Column geometry feeds the horizontal range and every cell's x, so any header change lays out
    // the scroll bars again and repaints.
    const auto relayout = [this] {
        updateGeometries();
        viewport()->update();
    };
    connect(header_, &QHeaderView::sectionResized, this, relayout);
    // A column that comes or goes, or moves, changes every row's cells.
    connect(header_, &QHeaderView::sectionCountChanged, this, relayout);
    connect(header_, &QHeaderView::sectionMoved, this, relayout);
}

// The header shares the model so its sections follow the columns. Removals and resets queue a
// range update here, while insertions go through the rowsInserted override. Each call resets the
// first two columns' widths.
void FileListView::setModel(QAbstractItemModel* model) {
    QAbstractItemView::setModel(model);
    header_->setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                &FileListView::scheduleVerticalRange);
        connect(model, &QAbstractItemModel::modelReset, this, &FileListView::scheduleVerticalRange);
    }
    header_->resizeSection(0, 140);
    header_->resizeSection(1, 400);
    updateGeometries();
}

// Only children of the root index count; no model gives 0.
int FileListView::rows() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int FileListView::rowHeight() const {
    return rowHeight_;
}

void FileListView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        rowHeight_ = fontMetrics().height() + 4;
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}

int FileListView::contentWidth() const {
    return header_->length();
}

// Only direct children of the root have a rect. x comes from the header, which already carries the
// horizontal offset; y is row times height minus the scroll value, so row 10 at height 20 with the
// bar at 150 sits at y 50.
QRect FileListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex()) return QRect();
    const int x = header_->sectionViewportPosition(index.column());
    const int y = index.row() * rowHeight() - verticalOffset();
    return QRect(x, y, header_->sectionSize(index.column()), rowHeight());
}

// Works in content pixels: top is the row's distance from the list's start. EnsureVisible moves
// only when the row is partly or wholly out of view. PositionAtCenter example: top 1000, viewport
// 300, row height 20 gives 1000 - 140 = 860. The scroll bar clamps the value to its range.
void FileListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    // Rows appended a moment ago may not be in the scroll range yet.
    if (rangePending_) updateVerticalRange();
    const int top = index.row() * rowHeight();
    const int height = viewport()->height();
    int value = verticalScrollBar()->value();
    if (hint == PositionAtTop || (hint == EnsureVisible && top < value)) {
        value = top;
    } else if (hint == PositionAtBottom ||
               (hint == EnsureVisible && top + rowHeight() > value + height)) {
        value = top + rowHeight() - height;
    } else if (hint == PositionAtCenter) {
        value = top - (height - rowHeight()) / 2;
    }
    verticalScrollBar()->setValue(value);
}

// Integer division picks the row under y; a point past the last section gives column -1, and a row
// past the list gives an invalid index.
QModelIndex FileListView::indexAt(const QPoint& point) const {
    if (!model() || point.y() < 0) return QModelIndex();
    const int row = (point.y() + verticalOffset()) / rowHeight();
    const int column = header_->logicalIndexAt(point.x());
    if (row >= rows() || column < 0) return QModelIndex();
    return model()->index(row, column, rootIndex());
}

// Without a current row, current is -1, so MoveDown lands on row 0 and MoveUp is clamped up to row
// 0. A page is the number of whole rows the viewport shows, at least 1. Every result is clamped
// into the list and put in column 0.
QModelIndex FileListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int count = rows();
    if (count == 0) return QModelIndex();
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    const int page = qMax(1, viewport()->height() / rowHeight());
    int row = current;
    switch (cursorAction) {
        case MoveUp:
        case MovePrevious:
            row = current - 1;
            break;
        case MoveDown:
        case MoveNext:
            row = current + 1;
            break;
        case MovePageUp:
            row = current - page;
            break;
        case MovePageDown:
            row = current + page;
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = count - 1;
            break;
        default:
            break;
    }
    return model()->index(qBound(0, row, count - 1), 0, rootIndex());
}

int FileListView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int FileListView::verticalOffset() const {
    return verticalScrollBar()->value();
}

// No row or column is ever hidden.
bool FileListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

// Viewport y is turned into rows: top 30 to bottom 75 with height 20 and no scroll selects rows 1
// to 3. An empty list, or a rect that misses every row, clears the selection instead.
void FileListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    // The rect runs from the anchor to the pointer (Shift+click, a drag) or to the current
    // row (Shift+arrows): every row it touches.
    const int count = rows();
    const int first = qMax(0, (rect.top() + verticalOffset()) / rowHeight());
    const int last = qMin(count - 1, (rect.bottom() + verticalOffset()) / rowHeight());
    if (count == 0 || first > last) {
        selectionModel()->clearSelection();
        return;
    }
    const QItemSelection touched(model()->index(first, 0, rootIndex()),
                                 model()->index(last, 0, rootIndex()));
    selectionModel()->select(touched, command | QItemSelectionModel::Rows);
}

// Each range is clipped to the rows on screen and spans the viewport's full width, matching the
// row-wise selection.
QRegion FileListView::visualRegionForSelection(const QItemSelection& selection) const {
    // Only rows on screen: a selection of every tenth row of a million is 100,000 ranges.
    const int firstShown = verticalOffset() / rowHeight();
    const int lastShown = (verticalOffset() + viewport()->height()) / rowHeight();
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const int top = qMax(range.top(), firstShown);
        const int bottom = qMin(range.bottom(), lastShown);
        if (top > bottom) continue;
        const int y = top * rowHeight() - verticalOffset();
        region += QRect(0, y, viewport()->width(), (bottom - top + 1) * rowHeight());
    }
    return region;
}

// The header is placed in the top margin, just above the viewport. The horizontal range is the
// columns' total width minus the visible width, never below 0.
void FileListView::updateGeometries() {
    const int headerHeight = header_->sizeHint().height();
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    header_->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    horizontalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setRange(0, qMax(0, contentWidth() - area.width()));
    verticalScrollBar()->setSingleStep(rowHeight());
    verticalScrollBar()->setPageStep(area.height());
    updateVerticalRange();
    QAbstractItemView::updateGeometries();
}

// rangePending_ stays set until updateVerticalRange runs, so any number of calls before then queue
// one update.
void FileListView::scheduleVerticalRange() {
    // A scroll bar's range change posts events of its own; with a row appended per file found,
    // that would be an event per row. One update when the window next handles events will do.
    if (rangePending_) return;
    rangePending_ = true;
    QMetaObject::invokeMethod(this, &FileListView::updateVerticalRange, Qt::QueuedConnection);
}

// The product is taken in 64 bits so a very long list cannot overflow before it is clamped to
// INT_MAX; a list shorter than the viewport gives 0. The range is set only when it differs, so an
// unchanged maximum posts nothing.
void FileListView::updateVerticalRange() {
    rangePending_ = false;
    const qint64 contentHeight = qint64(rows()) * rowHeight();
    const qint64 maximum = qBound<qint64>(0, contentHeight - viewport()->height(), qint64(INT_MAX));
    if (verticalScrollBar()->maximum() != maximum) verticalScrollBar()->setRange(0, int(maximum));
}

// The header follows the horizontal value; the viewport's pixels are shifted instead of repainting
// everything.
void FileListView::scrollContentsBy(int dx, int dy) {
    header_->setOffset(horizontalOffset());
    viewport()->scroll(dx, dy);
}

// Repaints only when the inserted rows overlap the rows on screen.
void FileListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    // Only the scroll range changes with the row count; nothing is laid out per row.
    scheduleVerticalRange();
    const int firstVisible = verticalOffset() / rowHeight();
    const int lastVisible = (verticalOffset() + viewport()->height()) / rowHeight();
    if (end >= firstVisible && start <= lastVisible) viewport()->update();
}

// The whole viewport is repainted, since rows below the removed ones move up.
void FileListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    viewport()->update();
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    // Auto-scroll stays off (it would scroll with the pointer while a scan appends rows), so
    // the keys bring the current row into view themselves.
    const QModelIndex before = currentIndex();
    QAbstractItemView::keyPressEvent(event);
    if (currentIndex().isValid() && currentIndex() != before) scrollTo(currentIndex());
}

// Selection and the current row's frame are drawn only with focus, so gaining or losing it
// repaints.
void FileListView::focusInEvent(QFocusEvent* event) {
    QAbstractItemView::focusInEvent(event);
    viewport()->update();
}

void FileListView::focusOutEvent(QFocusEvent* event) {
    QAbstractItemView::focusOutEvent(event);
    viewport()->update();
}

// Only rows that meet the damaged rect are painted, and cells outside it are skipped. Each row
// starts from the normal palette, and a row the rowWarns hook flags gets the warning text colour
// and background.
void FileListView::paintEvent(QPaintEvent* event) {
    if (!model()) return;
    QPainter painter(viewport());
    const int height = rowHeight();
    const int count = rows();
    const QRect area = event->rect();
    const int first = qMax(0, (area.top() + verticalOffset()) / height);
    const int last = qMin(count - 1, (area.bottom() + verticalOffset()) / height);

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const bool showSelection = hasFocus();
    const QPalette normal = option.palette;
    const WarningColours warning = warningColours(normal);
    const int columns = model()->columnCount(rootIndex());
    for (int row = first; row <= last; ++row) {
        const bool warn = rowWarns && rowWarns(row);
        option.palette = normal;
        if (warn) option.palette.setColor(QPalette::Text, warning.text);
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model()->index(row, column, rootIndex());
            option.rect = visualRect(index);
            if (!option.rect.intersects(area)) continue;
            if (warn) painter.fillRect(option.rect, warning.background);
            // Reset for each cell, so one cell's selected or focus state never carries into the
            // next.
            option.state = QStyle::State_Enabled;
            // Only the name cell shows the selection, and only while the list has the focus.
            if (column == 0 && showSelection && selectionModel()->isSelected(index)) {
                option.state |= QStyle::State_Selected | QStyle::State_Active;
            }
            if (column == 0 && showSelection && index == currentIndex()) {
                option.state |= QStyle::State_HasFocus;
            }
            itemDelegate()->paint(&painter, option, index);
        }
    }
    // The current row, framed across every column while the list has the focus: the name
    // cell's highlight alone is easy to miss.
    const QModelIndex current = currentIndex();
    if (showSelection && current.isValid() && current.row() >= first && current.row() <= last) {
        // The frame starts at the list's left edge as scrolled and is at least as wide as the
        // viewport. It is shrunk by one pixel so the 1-pixel pen stays inside the row.
        const QRect row(-horizontalOffset(), current.row() * height - verticalOffset(),
                        qMax(contentWidth(), viewport()->width()), height);
        painter.setPen(QPen(normal.color(QPalette::Highlight), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(row.adjusted(0, 0, -1, -1));
    }
}
