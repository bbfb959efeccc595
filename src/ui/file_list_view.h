#pragma once

#include <QAbstractItemView>
#include <functional>

class QHeaderView;

// The report view of the work list: a header row and its columns; rows are selected as in a
// file manager (click, Shift/Ctrl+click, Shift+arrows, Ctrl+A), with only their name cells
// highlighted, and that only while the view has the focus; the current row then has a frame
// across every column, and every key that moves it keeps it in view.
// It lays out nothing per row: appending or removing a row costs the same with a million rows
// as with ten, which the stock item views do not offer.
class FileListView : public QAbstractItemView {
    Q_OBJECT

public:
    explicit FileListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QHeaderView* header() const { return header_; }
    int rowHeight() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

    // Set by the window, so that the view knows no rename rule: whether a row is drawn in the
    // warning colour, and the row's tooltip. Only painted rows and the row under the pointer
    // are asked.
    std::function<bool(int row)> rowWarns;
    std::function<QString(int row)> rowToolTip;
    // What a screen reader hears as the description of each cell of a row: what the next batch
    // would do with it, and where it would go.
    std::function<QString(int row)> rowDescription;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int rows() const;
    void scheduleVerticalRange();
    void updateVerticalRange();
    int contentWidth() const;

    QHeaderView* header_;
    int rowHeight_ = 0;
    bool rangePending_ = false;
};
