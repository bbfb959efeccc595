/*
 * Checks what an assistive tool is told about the main window: each edit field's name must equal
 * the caption beside it in every rename mode, and the work list must be a table. Its children are
 * the two column headers followed by the cells row by row, so row r, column c has child index
 * (r+1)*2+c. The AccessibleListTest fixture looks up the view, its interface and its table
 * interface once in SetUp, and every list test reads through them. The `heard` pointer and
 * listenToTheList record the list's events only while one test points `heard` at its vector.
 */
#include <QAccessible>

#include "ui/file_list_view.h"
#include "ui/list_editing.h"
#include "window_fixture.h"

namespace {

// Falls back to a marker text when Qt has no interface, so EXPECT_EQ fails with a readable value
// instead of dereferencing null.
QString accessibleName(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// ReplaceText is visited first and last, so the last step proves that both names come back after
// modes that hide the secondary field.
TEST_F(WindowTest, EachEditFieldIsNamedByTheCaptionBesideIt) {
    EXPECT_EQ(accessibleName(edit("FolderEdit")), QStringLiteral("文件夹地址："));
    EXPECT_EQ(accessibleName(edit("MarkEdit")), QStringLiteral("文件名标识："));
    struct Named {
        RenameMode mode;
        const char* primary;
        const char* secondary;  // nullptr: the field is hidden in this mode
    };
    for (const Named& named :
         {Named{RenameMode::ReplaceText, "欲搜索的文字：", "欲修改的文字："},
          Named{RenameMode::SplitKeepFront, "被分割的关键字：", nullptr},
          Named{RenameMode::InsertFromBack, "欲增加的文字：", "增加文字的位置："},
          Named{RenameMode::KeywordWithBack, "以分割的关键字：", nullptr},
          Named{RenameMode::ReplaceText, "欲搜索的文字：", "欲修改的文字："}}) {
        SCOPED_TRACE(static_cast<int>(named.mode));
        clickMode(named.mode);
        EXPECT_EQ(accessibleName(edit("PrimaryEdit")), QString::fromUtf8(named.primary));
        QAccessibleInterface* second = QAccessible::queryAccessibleInterface(secondaryEdit());
        ASSERT_NE(second, nullptr);
        // The secondary field is reported invisible exactly in the modes whose entry has no
        // secondary caption; its name is compared only when it is shown.
        EXPECT_EQ(second->state().invisible, named.secondary == nullptr);
        if (named.secondary) {
            EXPECT_EQ(second->text(QAccessible::Name), QString::fromUtf8(named.secondary));
        }
    }
}

class AccessibleListTest : public WindowTest {
protected:
    // A failed ASSERT here is fatal in SetUp, so the test body does not run with a null view,
    // interface or table.
    void SetUp() override {
        WindowTest::SetUp();
        view = child<FileListView>("FileListView");
        iface = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(iface, nullptr);
        table = iface->tableInterface();
        ASSERT_NE(table, nullptr) << "the work list is not exposed as a table";
    }
    // Returns a marker instead of null when the cell does not exist, as for rows past the end.
    QString cellText(int row, int column) const {
        QAccessibleInterface* cell = table->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
    }

    FileListView* view = nullptr;
    QAccessibleInterface* iface = nullptr;
    QAccessibleTableInterface* table = nullptr;
};

TEST_F(AccessibleListTest, ShowsRowsColumnsAndCellsAsTheListChanges) {
    EXPECT_EQ(iface->role(), QAccessible::Table);
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->columnDescription(0), QStringLiteral("文件名"));
    EXPECT_EQ(table->columnDescription(1), QStringLiteral("文件路径"));
    ASSERT_EQ(iface->childCount(), 2) << "the two column headers";
    EXPECT_EQ(iface->child(0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(iface->child(1)->text(QAccessible::Name), QStringLiteral("文件路径"));
    // On an empty list the children are only the two headers and no cell exists.
    EXPECT_EQ(table->cellAt(0, 0), nullptr);

    FileList& list = window->fileList();
    list.appendRow(FileRow{"a.txt", "/d/a.txt"});
    list.appendRow(FileRow{"b.txt", "/d/b.txt"});
    list.appendRow(FileRow{"c.txt", "/d/c.txt"});
    EXPECT_EQ(table->rowCount(), 3);
    // 2 headers + 3 rows × 2 columns = 8.
    EXPECT_EQ(iface->childCount(), 8);
    EXPECT_EQ(cellText(0, 0), QStringLiteral("a.txt"));
    EXPECT_EQ(cellText(1, 1), QStringLiteral("/d/b.txt"));
    EXPECT_EQ(table->cellAt(3, 0), nullptr);
    QAccessibleInterface* cell = table->cellAt(2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->parent(), iface);
    // Row 2, column 1 lies at (2+1)*2+1 = 7, because indices 0 and 1 belong to the headers.
    EXPECT_EQ(iface->indexOfChild(cell), 3 * 2 + 1);
    EXPECT_EQ(iface->child(3 * 2 + 1)->text(QAccessible::Name), QStringLiteral("/d/c.txt"));
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 2);
    EXPECT_EQ(place->columnIndex(), 1);
    ASSERT_EQ(place->columnHeaderCells().size(), 1);
    EXPECT_EQ(place->columnHeaderCells().front()->text(QAccessible::Name),
              QStringLiteral("文件路径"));

    // The rows move up when the top one goes, as they do during a batch.
    list.removeRow(0);
    // After the top row is removed, the old row 1 becomes row 0 and row 2 no longer exists.
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(cellText(0, 0), QStringLiteral("b.txt"));
    EXPECT_EQ(cellText(1, 1), QStringLiteral("/d/c.txt"));
    EXPECT_EQ(table->cellAt(2, 1), nullptr);
    list.clearList();
    EXPECT_EQ(table->rowCount(), 0);
    // Clearing leaves the two header children.
    EXPECT_EQ(iface->childCount(), 2);
}

// Every child the table made, headers and cells, gives back the index it was asked for;
// what the table did not make has none.
TEST_F(AccessibleListTest, EachChildItMadeHasItsIndexAndNothingElseHasOne) {
    FileList& list = window->fileList();
    // 50 rows give 2 + 100 = 102 children. Index 57 is row 27, column 1, and 101 is row 49, column
    // 1, the last cell.
    for (int i = 0; i < 50; ++i) list.appendRow(FileRow{"f", ByteText("/d/f" + std::to_string(i))});
    for (const int index : {0, 1, 2, 3, 57, 100, 101}) {
        QAccessibleInterface* made = iface->child(index);
        ASSERT_NE(made, nullptr) << index;
        EXPECT_EQ(iface->indexOfChild(made), index);
    }
    // Null, the table itself and an unrelated field are not children, so each gives -1.
    EXPECT_EQ(iface->indexOfChild(nullptr), -1);
    EXPECT_EQ(iface->indexOfChild(iface), -1);
    EXPECT_EQ(iface->indexOfChild(QAccessible::queryAccessibleInterface(edit("FolderEdit"))), -1);
    // A second, separate list and view: child 2 is its row 0, column 0, which has a valid index in
    // its own table. Our table must still answer -1, so indexOfChild has to check which table made
    // the interface, not just its row and column.
    FileList otherList;
    otherList.appendRow(FileRow{"g", "/d/g"});
    FileListView other;
    other.setModel(&otherList);
    QAccessibleInterface* otherTable = QAccessible::queryAccessibleInterface(&other);
    ASSERT_NE(otherTable, nullptr);
    QAccessibleInterface* foreign = otherTable->child(2);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(otherTable->indexOfChild(foreign), 2);
    EXPECT_EQ(iface->indexOfChild(foreign), -1) << "a cell of another list";
}

TEST_F(AccessibleListTest, TellsTheSelectedRow) {
    FileList& list = window->fileList();
    for (const char* name : {"a", "b", "c"}) list.appendRow(FileRow{name, name});
    EXPECT_TRUE(table->selectedRows().isEmpty());
    // A click on the second row, where the user clicks.
    const QRect second = view->visualRect(list.index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
    EXPECT_EQ(table->selectedRowCount(), 1);
    EXPECT_TRUE(table->isRowSelected(1));
    EXPECT_FALSE(table->isRowSelected(0));
    QAccessibleInterface* cell = table->cellAt(1, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->state().selected);
    EXPECT_TRUE(cell->tableCellInterface()->isSelected());
    EXPECT_FALSE(table->cellAt(0, 0)->state().selected);
    // The click also made row 1 current, so the table's focus child is that cell.
    EXPECT_EQ(iface->focusChild(), cell) << "the focused cell is the current one";
    // Accessible rects are in global screen coordinates, so the viewport-local rect is mapped with
    // mapToGlobal before comparing.
    const QRect onScreen(view->viewport()->mapToGlobal(second.topLeft()), second.size());
    EXPECT_EQ(cell->rect(), onScreen);
    EXPECT_EQ(iface->childAt(onScreen.center().x(), onScreen.center().y()), cell);
}

// What an assistive tool would hear while rows arrive one by one, as during a scan. Without
// one listening (offscreen there is none) not a single event may be made per row.
std::vector<QAccessible::Event>* heard = nullptr;

// Installed as QAccessible's update handler. It keeps only events whose object is a FileListView,
// and only while `heard` is set.
void listenToTheList(QAccessibleEvent* event) {
    if (heard && qobject_cast<FileListView*>(event->object())) heard->push_back(event->type());
}

TEST_F(AccessibleListTest, AnnouncesNothingPerRowWhileNobodyListens) {
    // The count of events is meaningful only while no assistive client is active.
    ASSERT_FALSE(QAccessible::isActive());
    std::vector<QAccessible::Event> events;
    heard = &events;
    // The previous handler is kept and put back at the end, so other tests see the normal handler.
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(listenToTheList);
    FileList& list = window->fileList();
    for (int row = 0; row < 1000; ++row) list.appendRow(FileRow{"f", "/f"});
    for (int row = 0; row < 10; ++row) list.removeRow(0);
    // Lets any queued update reach the handler before the vector is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.empty());
    // 1000 appended minus 10 removed leaves 990 rows, the last at index 989.
    EXPECT_EQ(table->rowCount(), 990);
    EXPECT_EQ(cellText(989, 1), QStringLiteral("/f"));
    QAccessible::installUpdateHandler(previous);
    heard = nullptr;
}

}  // namespace

namespace {

// A screen reader sees the rows selected, several at once, and reads the cells in the order a
// header click gave them.
TEST_F(AccessibleListTest, SeveralSelectedRowsAndASortedOrderAreHeard) {
    FileList& list = window->fileList();
    for (const char* name : {"IMG_10", "IMG_2", "IMG_0044"}) {
        list.appendRow(FileRow{ByteText(name), ByteText(std::string("/d/") + name)});
    }
    EXPECT_EQ(cellText(0, 0), QStringLiteral("IMG_10"));
    // Row 0 becomes IMG_2 and row 2 IMG_0044, an order that plain character comparison would not
    // give, because it puts IMG_0044 first.
    window->listEditing().sortByColumn(0);
    EXPECT_EQ(cellText(0, 0), QStringLiteral("IMG_2"));
    EXPECT_EQ(cellText(2, 1), QStringLiteral("/d/IMG_0044"));

    // Rows 0 and 1 are selected as whole rows through the selection model, so 2 rows × 2 columns =
    // 4 selected cells.
    view->selectionModel()->select(QItemSelection(list.index(0, 0), list.index(1, 0)),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(table->selectedRows(), (QList<int>{0, 1}));
    EXPECT_EQ(table->selectedCellCount(), 4);
    EXPECT_TRUE(table->cellAt(1, 0)->state().selected);
    EXPECT_FALSE(table->cellAt(2, 0)->state().selected);
}

}  // namespace
