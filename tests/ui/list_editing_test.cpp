/*
 * Tests of editing the main window's file list, built on the WorkListTest fixture. Rows go in
 * straight through FileList::appendRow or by dropping real files from the fixture's tree. They are
 * then selected and removed with simulated clicks and keys on FileListView. Results are read back
 * as names and paths through rows(), and as selected rows through the view's selection model.
 * Later tests follow the list into sorting, the rename batch and its log, undo, held root folders
 * and row tooltips.
 */
#include "ui/list_editing.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>

#include "engine/batch_record.h"
#include "ui/dry_run_preview.h"
#include "ui/file_list_view.h"
#include "work_list_fixture.h"

namespace {

// Locates every row by the view's current geometry, so a click lands on whatever row the view
// draws at that position after any sort or removal.
class ListEditingTest : public WorkListTest {
protected:
    FileListView* view() const { return child<FileListView>("FileListView"); }
    FileList& list() const { return window->fileList(); }

    // Rows get paths under "/d/" that the test never creates, so only the list's own selection and
    // removal are exercised, not any file.
    void listNames(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            list().appendRow(FileRow{ByteText(name), ByteText("/d/" + name)});
    }
    // The first element of each pair from rows() is the shown name and the second is the path, as
    // the Rows literals below compare them.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& row : rows()) out.push_back(row.first);
        return out;
    }
    // Takes the centre of column 0's visual rectangle, so it needs the row to be laid out and is
    // only meaningful for a row in the viewport.
    QPoint rowPoint(int row) const { return view()->visualRect(list().index(row, 0)).center(); }
    void clickRow(int row, Qt::KeyboardModifiers keys = Qt::NoModifier) const {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, keys, rowPoint(row));
    }
    // Clicks 20 pixels inside the section's left edge at half the header's height, so the click
    // falls inside the section rather than on its border.
    void clickHeader(int column) const {
        QHeaderView* header = view()->header();
        const QPoint middle(header->sectionViewportPosition(column) + 20, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    }
    // Asks isRowSelected for each row in turn, so the result is in ascending row order whatever
    // order the clicks came in.
    std::vector<int> selectedRows() const {
        std::vector<int> out;
        for (int row = 0; row < list().rowCount(); ++row) {
            if (view()->selectionModel()->isRowSelected(row, QModelIndex())) out.push_back(row);
        }
        return out;
    }
};

// Shift extends from the anchor at row 1 to row 3, giving {1,2,3}. Ctrl toggles row 5 on and then
// row 2 off, leaving {1,3,5}.
TEST_F(ListEditingTest, RowsAreSelectedAsInAFileManagerAndDeleteTakesThemOut) {
    listNames({"a", "b", "c", "d", "e", "f"});
    clickRow(1);
    clickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (std::vector<int>{1, 2, 3}));
    clickRow(5, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (std::vector<int>{1, 2, 3, 5}));
    clickRow(2, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (std::vector<int>{1, 3, 5}));

    // Delete goes to the focused widget, so the clicks must have left focus on the view. Removing
    // b, d and f leaves a, c and e.
    ASSERT_TRUE(view()->hasFocus());
    QTest::keyClick(view(), Qt::Key_Delete);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c", "e"}));
    // The row that moved into the first gap is selected for the next Delete.
    EXPECT_EQ(selectedRows(), (std::vector<int>{1}));

    // Shift+Down from row 0 extends the selection to row 1, and Ctrl+A then selects all three
    // rows.
    clickRow(0);
    QTest::keyClick(view(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1}));
    QTest::keyClick(view(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 2}));
    // Triggering the action removes the selection without a key event, emptying the list.
    window->listEditing().removeAction()->trigger();
    EXPECT_TRUE(rows().empty());
}

// With "xy" typed, Home puts the cursor before x and Delete removes only x. The row count staying
// at 2 shows the key never reached the list, though row 0 was selected.
TEST_F(ListEditingTest, DeleteInAFieldDeletesTextNotRows) {
    listNames({"a", "b"});
    clickRow(0);
    QLineEdit* mark = edit("MarkEdit");
    typeInto(mark, QStringLiteral("xy"));
    QTest::keyClick(mark, Qt::Key_Home);
    QTest::keyClick(mark, Qt::Key_Delete);
    EXPECT_EQ(mark->text(), QStringLiteral("y"));
    EXPECT_EQ(list().rowCount(), 2);
}

// Removing rows touches no file, and the preview runs over what is left.
TEST_F(ListEditingTest, RemovedRowsLeaveTheFilesAndThePreview) {
    const std::string kept = tree.file("kept.txt", "k");
    const std::string gone = tree.file("gone.txt", "g");
    dropPaths({kept, gone});
    clickMode(RenameMode::AddPrefix);
    typeInto(edit("PrimaryEdit"), QStringLiteral("x_"));
    clickRow(1);
    QTest::keyClick(view(), Qt::Key_Delete);
    EXPECT_EQ(rows(), (Rows{{"kept.txt", kept}}));
    EXPECT_TRUE(exists(gone));
    // finish() runs the dry run to its end, and a run of one row shows it covers only kept.txt.
    window->preview().finish();
    EXPECT_EQ(window->preview().run()->rowCount(), 1);
}

// In natural order the digits compare by value, 2 < 10 < 44, and case does not decide, so img_2
// and IMG_2 tie and keep their drop order.
TEST_F(ListEditingTest, HeaderClicksSortNaturallyThenReverseAndTheBatchFollows) {
    RenameLogGuard log;
    std::vector<std::string> made;
    for (const char* name : {"IMG_10.jpg", "img_2.jpg", "IMG_0044.jpg", "IMG_2.jpg"}) {
        made.push_back(tree.file(name, name));
    }
    dropPaths(made);
    clickHeader(0);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"img_2.jpg", "IMG_2.jpg", "IMG_10.jpg", "IMG_0044.jpg"}));
    EXPECT_EQ(view()->header()->sortIndicatorSection(), 0);
    clickHeader(0);
    // Reversed; the two equal names keep the order they had.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"IMG_0044.jpg", "IMG_10.jpg", "img_2.jpg", "IMG_2.jpg"}));
    EXPECT_EQ(view()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Sorting the path column in ascending order puts img_2.jpg first.
    clickHeader(1);
    EXPECT_EQ(names().front(), "img_2.jpg") << "a new column starts in natural order";

    // The batch runs in the shown order, and Ctrl+Z takes it back exactly.
    clickHeader(0);
    clickHeader(0);
    clickMode(RenameMode::AddPrefix);
    typeInto(edit("PrimaryEdit"), QStringLiteral("p_"));
    click(button("RenameButton"));
    ASSERT_TRUE(rows().empty());
    std::string expected;
    for (const char* name : {"IMG_0044.jpg", "IMG_10.jpg", "img_2.jpg", "IMG_2.jpg"}) {
        // Each expected log line is the old path, a fixed three-byte separator and the new path,
        // ended by CRLF, in the shown row order.
        expected += gb(tree.path(name)) + "\xE2\x86\x92" + gb(tree.path(std::string("p_") + name));
        expected += "\r\n";
    }
    // The log is in UTF-8 on disk; the names here are ASCII, so both are the same bytes.
    EXPECT_EQ(log.contents(), expected);
    // Ctrl+Z on the window undoes the batch, and every original path exists again.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    for (const std::string& path : made) EXPECT_TRUE(exists(path)) << path;
}

TEST_F(ListEditingTest, ACtrlDropAndAddedFilesAppendWithoutDuplicates) {
    const std::string a = tree.file("a.txt");
    const std::string b = tree.file("b.txt");
    const std::string c = tree.file("c.txt");
    dropPaths({a});
    // a.txt is already listed and b.txt comes twice in the drop, so the Ctrl drop appends b.txt
    // once.
    dropPaths({b, a, b}, Qt::ControlModifier);
    EXPECT_EQ(rows(), (Rows{{"a.txt", a}, {"b.txt", b}}));
    // Replacing the dialog hook makes the add action see c.txt and a.txt, and only c.txt is new.
    window->listEditing().showFilesDialog = [&](QWidget*) {
        return QStringList{QString::fromStdString(c), QString::fromStdString(a)};
    };
    window->listEditing().addAction()->trigger();
    EXPECT_EQ(rows(), (Rows{{"a.txt", a}, {"b.txt", b}, {"c.txt", c}}));
    // A plain drop still replaces the list.
    dropPaths({c});
    EXPECT_EQ(rows(), (Rows{{"c.txt", c}}));
}

// A scanned folder is held as the root of its rows; an added file outside it is held in its own
// folder, and rows below the scanned folder stay beneath it.
TEST_F(ListEditingTest, AddedFilesLieBeneathTheScannedFolderOrTheirOwn) {
    tree.folder("scan");
    const std::string a = tree.file("scan/a.txt");
    tree.folder("scan/more");
    const std::string inside = tree.file("scan/more/b.txt");
    const std::string outside = tree.file("c.txt");
    const auto rootOf = [&](const std::string& path) {
        const HeldFolder* root = window->work().roots().rootFor(gb(path));
        return root ? std::string(root->text().view()) : std::string("(none)");
    };
    // The scan lists a.txt and more/b.txt, the two rows asserted next.
    find(tree.path("scan"));
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rootOf(inside), gb(tree.path("scan")));
    dropPaths({inside}, Qt::ControlModifier);
    EXPECT_EQ(rows().size(), 2u) << "b.txt was listed by the scan already";
    dropPaths({outside}, Qt::ControlModifier);
    EXPECT_EQ(rows().size(), 3u);
    // The held root of c.txt is the tree's folder, compared as tree.path("") without its last
    // character.
    EXPECT_EQ(rootOf(outside), gb(tree.path("")).substr(0, gb(tree.path("")).size() - 1));
    EXPECT_EQ(rootOf(a), gb(tree.path("scan")));
}

// Rows the rule cannot take because they are no file say what they are.
TEST_F(ListEditingTest, AMissingFileAndAFolderSayWhatTheyAre) {
    const std::string folder = tree.folder("photos");
    const std::string missing = tree.path("gone");
    // Row 0 is a folder and row 1 a path that was never created. The loop checks both tooltips
    // before the dry run has finished and after.
    dropPaths({folder, missing});
    clickMode(RenameMode::AddPrefix);
    typeInto(edit("PrimaryEdit"), QStringLiteral("x_"));
    for (bool dryRun : {false, true}) {
        if (dryRun) window->preview().finish();
        EXPECT_TRUE(window->rowToolTip(0).contains(QStringLiteral("这是文件夹"))) << dryRun;
        EXPECT_TRUE(window->rowToolTip(0).contains(QStringLiteral("查找"))) << dryRun;
        EXPECT_TRUE(window->rowToolTip(1).contains(QStringLiteral("文件已不在原处"))) << dryRun;
    }
}

}  // namespace
