// The new-name column: there while a mode is chosen and PrimaryEdit holds text, between the name
// and the path; each row's new name or the reason it keeps its own, from the dry run; sorted by
// a header click; and read by a screen reader, column by column as they stand on screen.
#include <QAccessible>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

#include "ui/dry_run_preview.h"
#include "ui/file_list_view.h"
#include "ui/list_editing.h"
#include "work_list_fixture.h"

namespace {

constexpr int kNewName = FileList::kNewNameColumn;

class NewNameColumnTest : public WorkListTest {
protected:
    FileListView* view() const { return child<FileListView>("FileListView"); }
    FileList& list() const { return window->fileList(); }
    QHeaderView* header() const { return view()->header(); }

    // The captions of the header, left to right as they stand on screen.
    QStringList shownHeaders() const {
        QStringList captions;
        for (int at = 0; at < header()->count(); ++at) {
            captions << list().headerData(header()->logicalIndex(at), Qt::Horizontal).toString();
        }
        return captions;
    }
    QString newName(int row) const { return list().index(row, kNewName).data().toString(); }
    // Every row's new-name cell once the dry run is through, by the row's path.
    std::map<std::string, QString> newNames() const {
        window->preview().finish();
        std::map<std::string, QString> names;
        for (int row = 0; row < list().rowCount(); ++row) names[rows()[row].second] = newName(row);
        return names;
    }
    void chooseMode(RenameMode mode, const QString& primary, const QString& secondary = {}) {
        clickMode(mode);
        typeInto(edit("PrimaryEdit"), primary);
        if (!secondary.isEmpty()) typeInto(secondaryEdit(), secondary);
    }
    void clickHeader(int column) const {
        const QPoint middle(header()->sectionViewportPosition(column) + 20, header()->height() / 2);
        QTest::mouseClick(header()->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    }
    // The background of a row's new-name cell as painted, left of its text.
    QColor newNameBackground(int row) {
        window->preview().finish();
        view()->scrollTo(list().index(row, 0));
        const QRect cell = view()->visualRect(list().index(row, kNewName));
        const QImage image = view()->viewport()->grab().toImage();
        return image.pixelColor(cell.right() - 3, cell.center().y());
    }
    static QString text(const char* utf8) { return QString::fromUtf8(utf8); }
};

TEST_F(NewNameColumnTest, ComesWithAModeAndTextAndGoesWithEither) {
    dropPaths({tree.file("photo.jpg")});
    const QStringList twoColumns{text("文件名"), text("文件路径")};
    EXPECT_EQ(shownHeaders(), twoColumns);
    clickMode(RenameMode::AddPrefix);
    EXPECT_EQ(shownHeaders(), twoColumns) << "a mode without text previews nothing";

    typeInto(edit("PrimaryEdit"), QStringLiteral("x_"));
    EXPECT_EQ(shownHeaders(), (QStringList{text("文件名"), text("新文件名"), text("文件路径")}));
    EXPECT_EQ(list().columnCount(), 3);
    const int nameRight = view()->visualRect(list().index(0, 0)).right();
    const QRect newNameCell = view()->visualRect(list().index(0, kNewName));
    EXPECT_EQ(newNameCell.left(), nameRight + 1);
    EXPECT_EQ(view()->visualRect(list().index(0, 1)).left(), newNameCell.right() + 1);
    EXPECT_EQ(view()->indexAt(newNameCell.center()).column(), kNewName);
    // The path makes room: the three columns fit the list, with no scroll bar across it.
    EXPECT_LE(header()->length(), view()->viewport()->width());
    QApplication::processEvents();
    EXPECT_FALSE(view()->horizontalScrollBar()->isVisible());
    EXPECT_EQ(newNames()[tree.path("photo.jpg")], QStringLiteral("x_photo.jpg"));

    // Emptied by hand, and emptied by choosing another mode.
    QTest::keyClick(edit("PrimaryEdit"), Qt::Key_Backspace);
    EXPECT_EQ(list().columnCount(), 3);
    QTest::keyClick(edit("PrimaryEdit"), Qt::Key_Backspace);
    EXPECT_EQ(shownHeaders(), twoColumns);
    EXPECT_EQ(header()->sectionSize(0), 140);
    EXPECT_EQ(header()->sectionSize(1), 400);
    typeInto(edit("PrimaryEdit"), QStringLiteral("y_"));
    header()->resizeSection(kNewName, 260);
    clickMode(RenameMode::ReplaceText);
    EXPECT_EQ(shownHeaders(), twoColumns);
    typeInto(edit("PrimaryEdit"), QStringLiteral("photo"));
    EXPECT_EQ(shownHeaders().size(), 3);
    EXPECT_EQ(header()->sectionSize(kNewName), 260) << "the column comes back as it was left";
}

TEST_F(NewNameColumnTest, ShowsEachRowsNewNameOrWhyItKeepsItsOwn) {
    tree.file("r.txt");
    tree.folder("album");
    tree.folder("x_album");
    const std::string gone = tree.file("gone-1.txt");
    const struct Case {
        RenameMode mode;
        const char* primary;
        const char* secondary;
        std::vector<std::pair<std::string, const char*>> rows;  // file, its new-name cell
    } cases[] = {
        {RenameMode::SplitKeepFront,
         "-",
         "",
         {{"q-1.txt", "q.txt"},
          // A kept row: its reason, naming what the user sees, then the name it would have had.
          {"q-2.txt", "（“q-1.txt”先占用）q.txt"},
          {"r-1.txt", "（目标已存在）r.txt"},
          {"README-1", "（文件名中没有“.”）"},
          {"gone-1.txt", "（文件已不在原处）gone.txt"},
          {"s.txt", "（主名中没有“-”）"}}},
        // The folder's name holds the text too: the whole new path.
        {RenameMode::AddPrefix,
         "x_",
         "",
         {{"album.png", "x_album.png"}, {"album/album.png", "@/x_album/x_album.png"}}},
        {RenameMode::SplitKeepBack, "-", "", {{"s.txt", "（主名中没有“-”）"}}},
        {RenameMode::KeywordWithFront, "=", "", {{"t=.txt", "（新路径与原路径相同）"}}},
        {RenameMode::ReplaceText, "zzz", "y", {{"album.png", "（新路径与原路径相同）"}}},
        {RenameMode::InsertFromBack, "_v2", "0", {{"album.png", "album_v2.png"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        std::vector<std::string> paths;
        for (const auto& [file, cell] : c.rows) {
            paths.push_back(tree.path(file));
            if (!exists(paths.back())) tree.file(file);
        }
        dropPaths(paths);
        unlink(gone.c_str());
        chooseMode(c.mode, text(c.primary), text(c.secondary));
        const auto names = newNames();
        for (const auto& [file, cell] : c.rows) {
            QString expected = text(cell);
            expected.replace(QStringLiteral("@"), QString::fromStdString(tree.root()));
            EXPECT_EQ(names.at(tree.path(file)), expected) << file;
        }
    }
}

TEST_F(NewNameColumnTest, DrawnInTheRowsColourAndMarkedUntilTheDryRunReachesIt) {
    tree.file("x_taken.txt");
    dropPaths({tree.file("free.txt"), tree.file("taken.txt")});
    chooseMode(RenameMode::AddPrefix, QStringLiteral("x_"));
    const QColor plain = view()->palette().color(QPalette::Base);
    EXPECT_EQ(newNameBackground(0), plain);
    EXPECT_EQ(newNameBackground(1), QColor(255, 236, 196)) << "the warning colour";

    // Right after a change the run has not reached any row: the row alone gives the name.
    window->preview().restart();
    ASSERT_FALSE(window->preview().covers(0));
    EXPECT_EQ(newName(0), text("（未核对）x_free.txt"));
    EXPECT_EQ(newName(1), text("（未核对）（目标已存在）x_taken.txt"));
    window->preview().finish();
    EXPECT_EQ(newName(0), QStringLiteral("x_free.txt"));
}

TEST_F(NewNameColumnTest, AHeaderClickSortsByTheNewNames) {
    dropPaths({tree.file("1-zeta.txt"), tree.file("2-alpha.txt"), tree.file("3-Mid.txt"),
               tree.file("nokey.txt")});
    chooseMode(RenameMode::SplitKeepBack, QStringLiteral("-"));
    const auto oldNames = [this] {
        std::vector<std::string> names;
        for (const auto& row : rows()) names.push_back(row.first);
        return names;
    };
    clickHeader(kNewName);
    // The row that gets no new name first, then the new names in natural order.
    EXPECT_EQ(oldNames(),
              (std::vector<std::string>{"nokey.txt", "2-alpha.txt", "3-Mid.txt", "1-zeta.txt"}));
    EXPECT_EQ(header()->sortIndicatorSection(), kNewName);
    EXPECT_EQ(newNames()[tree.path("2-alpha.txt")], QStringLiteral("alpha.txt"));
    EXPECT_EQ(newName(1), QStringLiteral("alpha.txt")) << "the cells follow their rows";
    clickHeader(kNewName);
    EXPECT_EQ(oldNames(),
              (std::vector<std::string>{"1-zeta.txt", "3-Mid.txt", "2-alpha.txt", "nokey.txt"}));
    EXPECT_EQ(header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Other texts give other new names: the order the header showed is gone; the rows stay.
    typeInto(edit("PrimaryEdit"), QStringLiteral("-"));
    EXPECT_EQ(header()->sortIndicatorSection(), -1);
    EXPECT_EQ(oldNames().front(), "1-zeta.txt");
}

class AccessibleNewNamesTest : public NewNameColumnTest {};

TEST_F(AccessibleNewNamesTest, CellsSayTheNewNameAndDescribeThePrediction) {
    tree.file("x_taken.txt");
    const std::string free = tree.file("free.txt");
    const std::string taken = tree.file("taken.txt");
    dropPaths({free, taken});
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view());
    ASSERT_NE(iface, nullptr);
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 2);

    chooseMode(RenameMode::AddPrefix, QStringLiteral("x_"));
    window->preview().finish();
    ASSERT_EQ(table->columnCount(), 3);
    // Columns as they stand on screen: the new name second.
    EXPECT_EQ(table->columnDescription(1), text("新文件名"));
    EXPECT_EQ(table->columnDescription(2), text("文件路径"));
    QAccessibleInterface* cell = table->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("x_free.txt"));
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 1);
    EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().front()->text(QAccessible::Name),
              text("新文件名"));
    EXPECT_EQ(iface->indexOfChild(cell), 3 + 1);
    EXPECT_EQ(table->cellAt(1, 2)->text(QAccessible::Name), QString::fromStdString(taken));
    EXPECT_EQ(table->cellAt(1, 1)->text(QAccessible::Name), text("（目标已存在）x_taken.txt"));

    // Every cell of a row describes the prediction with the new path.
    const QString renamed =
        text("将改名\n新路径：") + QString::fromStdString(tree.path("x_free.txt"));
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(table->cellAt(0, column)->text(QAccessible::Description), renamed) << column;
    }
    EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Description),
              text("不会改名：新路径处已有文件\n新路径：") +
                  QString::fromStdString(tree.path("x_taken.txt")));

    // The column goes: the cells are the two of before.
    edit("PrimaryEdit")->clear();
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name), QString::fromStdString(free));
    EXPECT_EQ(table->cellAt(0, 2), nullptr);
}

}  // namespace
