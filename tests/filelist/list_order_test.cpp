#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/natural_order.h"
#include "filelist/file_list.h"
#include "list_rows.h"

namespace {

std::vector<std::string> names(const FileList& list) {
    std::vector<std::string> out;
    for (const auto& row : rowsOf(list)) out.push_back(row.first);
    return out;
}

void fill(FileList& list, const std::vector<std::string>& rowNames) {
    for (const std::string& name : rowNames)
        list.appendRow(FileRow{ByteText(name), ByteText("/d/" + name)});
}

TEST(NaturalOrder, ComparesDigitRunsByValueAndLettersWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"IMG_2", "IMG_10", -1},
        {"IMG_0042", "IMG_0044", -1},
        {"img_2.jpg", "IMG_2.JPG", 0},
        {"a007", "a7", 0},  // the same value: equal, a stable sort keeps their order
        {"a99999999999999999999", "a100000000000000000000", -1},  // longer than any integer
        {"x", "x1", -1},
        {"Z", "a", 1},   // folded: z after a
        {"_", "a", -1},  // not folded: "_" (0x5F) before "a" (0x61), also before "A"
        {"", "a", -1},
        // Two-byte characters: the trail byte is neither a digit nor a letter to fold.
        {"\x81\x30", "\x81\x31", -1},
        {"\x81\x41", "\x81\x61", -1},
        {"\xB0\xA1", "z", 1},  // 0xB0 after every ASCII byte
    };
    for (const Case& c : cases) {
        const int order = naturalCompare(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ((naturalCompare(c.b, c.a) > 0) - (naturalCompare(c.b, c.a) < 0), -c.order)
            << c.b << " vs " << c.a;
    }
}

TEST(ListOrder, SortsNaturallyStablyAndReversedWithNotesFollowingTheirRows) {
    FileList list;
    fill(list, {"IMG_10.jpg", "b", "IMG_2.jpg", "img_2.JPG", "A"});
    list.appendRow(FileRow{"IMG_0044.jpg", "/d/IMG_0044.jpg"}, QStringLiteral("note 44"));
    int layouts = 0;
    QObject::connect(&list, &QAbstractItemModel::layoutChanged, [&layouts] { ++layouts; });

    list.sort(FileList::kNameColumn, Qt::AscendingOrder);
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "b", "IMG_2.jpg", "img_2.JPG",
                                                     "IMG_10.jpg", "IMG_0044.jpg"}));
    EXPECT_EQ(list.cellText(5, FileList::kPathColumn), ByteText("/d/IMG_0044.jpg"));
    EXPECT_EQ(list.rowNote(5), QStringLiteral("note 44"));
    EXPECT_EQ(list.rowNote(0), QString());
    EXPECT_EQ(layouts, 1);

    // Reversed, rows that compare equal still keep the order they had.
    list.sort(FileList::kNameColumn, Qt::DescendingOrder);
    EXPECT_EQ(names(list), (std::vector<std::string>{"IMG_0044.jpg", "IMG_10.jpg", "IMG_2.jpg",
                                                     "img_2.JPG", "b", "A"}));
    EXPECT_EQ(list.rowNote(0), QStringLiteral("note 44"));

    // A note still leaves with its row, and the rows below keep theirs.
    list.removeRow(0);
    EXPECT_EQ(list.rowNote(0), QString());
}

TEST(ListOrder, SortsByPathAndKeepsIndexesOnTheirRows) {
    FileList list;
    list.appendRow(FileRow{"x", "/b/x"});
    list.appendRow(FileRow{"y", "/a10/y"});
    list.appendRow(FileRow{"z", "/a9/z"});
    const QPersistentModelIndex onY(list.index(1, 0));
    list.sort(FileList::kPathColumn);
    EXPECT_EQ(rowsOf(list), (Rows{{"z", "/a9/z"}, {"y", "/a10/y"}, {"x", "/b/x"}}));
    EXPECT_EQ(onY.row(), 1);
    EXPECT_EQ(list.cellText(onY.row(), 0), ByteText("y"));
}

TEST(ListOrder, RemovesScatteredRowsInOnePassWithTheirNotes) {
    FileList list;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "f" + std::to_string(i);
        list.appendRow(FileRow{ByteText(name), ByteText("/d/" + name)},
                       i % 3 == 0 ? QString::number(i) : QString());
    }
    // Overlapping and out of order, as a selection may give them.
    EXPECT_EQ(list.removeRowRanges({{7, 8}, {1, 2}, {2, 3}, {12, 14}}), 5);
    EXPECT_EQ(names(list), (std::vector<std::string>{"f0", "f4", "f5", "f6", "f9"}));
    EXPECT_EQ(list.rowNote(0), QStringLiteral("0"));
    EXPECT_EQ(list.rowNote(3), QStringLiteral("6"));
    EXPECT_EQ(list.rowNote(4), QStringLiteral("9"));
    EXPECT_EQ(list.rowNote(1), QString());

    // One run is one removal, with the rows' own signal.
    int removals = 0;
    QObject::connect(&list, &QAbstractItemModel::rowsRemoved, [&removals] { ++removals; });
    EXPECT_EQ(list.removeRowRanges({{1, 2}}), 2);
    ASSERT_EQ(removals, 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"f0", "f6", "f9"}));
    EXPECT_EQ(list.rowNote(1), QStringLiteral("6"));

    EXPECT_EQ(list.removeRowRanges({{0, 0}, {2, 2}}), 2);
    EXPECT_EQ(names(list), (std::vector<std::string>{"f6"}));
    EXPECT_EQ(list.removeRowRanges({{5, 9}}), 0);
}

// Removing most rows gives their bytes back, and the rows left still read whole.
TEST(ListOrder, RemovingMostRowsGivesTheirBytesBack) {
    RowStore store;
    const std::string folder(200, 'd');
    for (int i = 0; i < 20000; ++i) store.appendInFolder(folder + "/", "n" + std::to_string(i));
    const std::size_t before = store.heldBytes();
    EXPECT_EQ(store.eraseIf([](std::size_t row) { return row % 10 != 0; }), 18000u);
    ASSERT_EQ(store.size(), 2000u);
    EXPECT_LT(store.heldBytes(), before / 4);
    EXPECT_EQ(store.name(7), "n70");
    EXPECT_EQ(store.path(1999), folder + "/n19990");
}

}  // namespace
