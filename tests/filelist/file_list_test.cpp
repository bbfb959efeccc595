/*
 * Tests FileList as a Qt item model with two byte-text columns, name and path. Rows can be
 * appended, edited, removed and cleared, and a view is told of each change through the model's
 * signals. Out-of-range rows and columns are ignored on writes and read as empty text. Cells hold
 * code-page bytes and are shown to views as Unicode. A reader taken from the list can be used on
 * another thread and gives an empty list once the list is destroyed. fill and rowsOf convert
 * between plain name/path pairs and the list, so most checks compare whole Rows vectors.
 */
#include "filelist/file_list.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Each pair costs one appendRow and two setCell calls, name first. A view therefore sees one
// insert, then a change to column 0, then a change to column 1 for every filled row.
void fill(FileList& list, const Rows& rows) {
    for (const auto& [name, path] : rows) {
        const int32_t row = list.appendRow();
        list.setCell(row, FileList::kNameColumn, ByteText(name));
        list.setCell(row, FileList::kPathColumn, ByteText(path));
    }
}

// Reads every row's name and path back as raw bytes, in row order, so comparisons are byte-exact
// and do not depend on decoding.
Rows rowsOf(const FileList& list) {
    Rows rows;
    for (int32_t row = 0; row < list.rowCount(); ++row) {
        rows.emplace_back(list.cellText(row, FileList::kNameColumn).bytes(),
                          list.cellText(row, FileList::kPathColumn).bytes());
    }
    return rows;
}

const Rows kABC = {{"A", "/d/A"}, {"B", "/d/B"}, {"C", "/d/C"}};

// One table case: a start state, an operation run on the list, and the rows that must remain. The
// text in what names the case in failure output.
struct ListCase {
    const char* what;
    Rows before;
    std::function<void(FileList&)> operation;
    Rows after;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.what;
}

class FileListOperation : public testing::TestWithParam<ListCase> {};

// Checks the count separately from the rows as well, so a row count that disagrees with the stored
// cells is also caught.
TEST_P(FileListOperation, LeavesTheExpectedRows) {
    const ListCase& c = GetParam();
    FileList list;
    fill(list, c.before);
    c.operation(list);
    EXPECT_EQ(rowsOf(list), c.after) << c.what;
    EXPECT_EQ(list.rowCount(), static_cast<int>(c.after.size())) << c.what;
}

// Every write or removal outside 0..rowCount-1, or on a column other than 0 or 1, leaves the rows
// exactly as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileListOperation,
    testing::Values(
        ListCase{"new row has two empty cells",
                 kABC,
                 [](FileList& l) { l.appendRow(); },
                 {{"A", "/d/A"}, {"B", "/d/B"}, {"C", "/d/C"}, {"", ""}}},
        ListCase{"setCell replaces one cell",
                 kABC,
                 [](FileList& l) { l.setCell(1, 1, "/e/B"); },
                 {{"A", "/d/A"}, {"B", "/e/B"}, {"C", "/d/C"}}},
        ListCase{"setCell past the last row", kABC, [](FileList& l) { l.setCell(5, 0, "X"); },
                 kABC},
        ListCase{"setCell on the row just past the end", kABC,
                 [](FileList& l) { l.setCell(3, 0, "X"); }, kABC},
        ListCase{"setCell on a negative row", kABC, [](FileList& l) { l.setCell(-1, 0, "X"); },
                 kABC},
        ListCase{"setCell on a missing column", kABC, [](FileList& l) { l.setCell(0, 2, "X"); },
                 kABC},
        ListCase{"removeRow(0) moves the rest up",
                 kABC,
                 [](FileList& l) { l.removeRow(0); },
                 {{"B", "/d/B"}, {"C", "/d/C"}}},
        ListCase{"removeRow of the last row",
                 kABC,
                 [](FileList& l) { l.removeRow(2); },
                 {{"A", "/d/A"}, {"B", "/d/B"}}},
        ListCase{"removeRow past the end", kABC, [](FileList& l) { l.removeRow(3); }, kABC},
        ListCase{"removeRow of a negative row", kABC, [](FileList& l) { l.removeRow(-1); }, kABC},
        ListCase{"removeRow on an empty list", {}, [](FileList& l) { l.removeRow(0); }, {}},
        ListCase{"clearList", kABC, [](FileList& l) { l.clearList(); }, {}},
        ListCase{"append after clearList starts again at row 0",
                 kABC,
                 [](FileList& l) {
                     // After clearList the next appendRow returns 0, so its result can be passed
                     // straight to setCell.
                     l.clearList();
                     l.setCell(l.appendRow(), 1, "/x");
                 },
                 {{"", "/x"}}},
        ListCase{"rows need not be unique",
                 {{"A", "/d/A"}},
                 [](FileList& l) {
                     // Appending a pair equal to an existing row adds a second row; nothing checks
                     // for duplicates.
                     fill(l, {{"A", "/d/A"}});
                 },
                 {{"A", "/d/A"}, {"A", "/d/A"}}}),
    [](const testing::TestParamInfo<ListCase>& info) {
        return "case" + std::to_string(info.index);
    });

// appendRow returns the new row's index, which equals the count before the call. After
// removeRow(0) leaves three rows, the next append returns 3, not 4.
TEST(FileList, AppendRowGivesTheCountBeforeTheCall) {
    FileList list;
    for (int32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(list.rowCount(), n);
        EXPECT_EQ(list.appendRow(), n);
        EXPECT_EQ(list.rowCount(), n + 1);
    }
    list.removeRow(0);
    EXPECT_EQ(list.appendRow(), 3);
}

TEST(FileList, CellTextOfAMissingCellIsEmpty) {
    FileList list;
    // Reading any cell that does not exist, including on an empty list, gives an empty ByteText
    // rather than failing.
    EXPECT_EQ(list.cellText(0, 1), ByteText());
    fill(list, kABC);
    EXPECT_EQ(list.cellText(3, 0), ByteText());
    EXPECT_EQ(list.cellText(-1, 1), ByteText());
    EXPECT_EQ(list.cellText(0, 2), ByteText());
    EXPECT_EQ(list.cellText(0, -1), ByteText());
    EXPECT_EQ(list.cellText(2), ByteText("C")) << "the column defaults to the name";
}

// 100000 'x' bytes plus a two-byte GB18030 character must come back unchanged, so cells neither
// truncate long text nor split a character.
TEST(FileList, CellsKeepLongTextWhole) {
    FileList list;
    const std::string longPath = "/" + std::string(100000, 'x') + "\xD6\xD0";
    list.setCell(list.appendRow(), 1, ByteText(longPath));
    EXPECT_EQ(list.cellText(0, 1).bytes(), longPath);
}

// What a view attached to the list is told, one line per notification.
class ModelLog {
public:
    // The lambdas capture the log and the list by reference, so the list must outlive the log.
    // Counts are read inside the handlers, after the rows have been inserted or removed, which is
    // why the first insert logs "of 1".
    explicit ModelLog(FileList& list) {
        QObject::connect(&list, &QAbstractItemModel::rowsInserted,
                         [this, &list](const QModelIndex&, int first, int last) {
                             add("inserted", first, last, list.rowCount());
                         });
        QObject::connect(&list, &QAbstractItemModel::rowsRemoved,
                         [this, &list](const QModelIndex&, int first, int last) {
                             add("removed", first, last, list.rowCount());
                         });
        QObject::connect(&list, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             lines.push_back("changed " + std::to_string(from.row()) + "," +
                                             std::to_string(from.column()) + "-" +
                                             std::to_string(to.row()) + "," +
                                             std::to_string(to.column()));
                         });
        QObject::connect(&list, &QAbstractItemModel::modelReset, [this, &list] {
            lines.push_back("reset " + std::to_string(list.rowCount()));
        });
        QObject::connect(&list, &QAbstractItemModel::layoutChanged,
                         [this] { lines.push_back("layout"); });
    }
    std::vector<std::string> lines;

private:
    void add(const char* what, int first, int last, int count) {
        lines.push_back(std::string(what) + " " + std::to_string(first) + "-" +
                        std::to_string(last) + " of " + std::to_string(count));
    }
};

// Trace: filling "a" logs one insert and two cell changes. appendRow logs "inserted 1-1 of 2", and
// setCell(1,1) logs one change. The writes to row 7 and row 9 log nothing. removeRow(0) logs a
// removal, and clearList logs a model reset, not a removal.
TEST(FileList, TellsAViewOfEveryChange) {
    FileList list;
    ModelLog log(list);
    fill(list, {{"a", "/a"}});
    list.appendRow();
    list.setCell(1, 1, "/b");
    list.setCell(7, 1, "/nothing");
    list.removeRow(9);
    list.removeRow(0);
    list.clearList();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"inserted 0-0 of 1", "changed 0,0-0,0", "changed 0,1-0,1",
                                        "inserted 1-1 of 2", "changed 1,1-1,1", "removed 0-0 of 1",
                                        "reset 0"}));
}

// The cells hold GB18030 bytes, yet data() returns Unicode text. The headers are fixed Chinese
// labels, and the cells are not marked editable.
TEST(FileList, ShowsCellsAsTextWithTwoHeaders) {
    FileList list;
    // GB18030 for "中文.txt"
    fill(list, {{"\xD6\xD0\xCE\xC4.txt", "/d/\xD6\xD0\xCE\xC4.txt"}});
    EXPECT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.data(list.index(0, 0)).toString(), QStringLiteral("中文.txt"));
    EXPECT_EQ(list.data(list.index(0, 1)).toString(), QStringLiteral("/d/中文.txt"));
    EXPECT_EQ(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("文件名"));
    EXPECT_EQ(list.headerData(1, Qt::Horizontal).toString(), QStringLiteral("文件路径"));
    EXPECT_FALSE(list.flags(list.index(0, 0)) & Qt::ItemIsEditable);
}

}  // namespace

namespace {

// The reader is copied out of the list, so it can still be called after the list is destroyed.
// Reads on another thread see the current rows, and reads after reset() see zero rows and empty
// text.
TEST(FileList, AReaderOnAnotherThreadSeesTheRowsAndAnEmptyListOnceTheListIsGone) {
    auto list = std::make_unique<FileList>();
    fill(*list, {{"a.jpg", "/p/a.jpg"}, {"b.jpg", "/p/b.jpg"}});
    const FileList::ReaderFromAnyThread reader = list->readerFromAnyThread();
    std::string path;
    int32_t rows = 0;
    std::thread([&] {
        rows = reader.rowCount();
        path = reader.cellText(1, FileList::kPathColumn).bytes();
    }).join();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(path, "/p/b.jpg");

    list.reset();
    EXPECT_EQ(reader.rowCount(), 0);
    EXPECT_TRUE(reader.cellText(0, FileList::kNameColumn).empty());
}

}  // namespace
