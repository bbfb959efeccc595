#include <gtest/gtest.h>

#include "filelist/file_list.h"

namespace {

// Notes lie beside the rows: they must follow their row when rows above it leave.
TEST(RowNotesTest, ANoteStaysWithItsRow) {
    FileList list;
    list.appendRow(FileRow{"a", "/a"});
    list.appendRow(FileRow{"b", "/b"}, QStringLiteral("note b"));
    list.appendRow(FileRow{"c", "/c"});
    list.appendRow(FileRow{"d", "/d"}, QStringLiteral("note d"));
    EXPECT_EQ(list.rowNote(0), QString());
    EXPECT_EQ(list.rowNote(1), QStringLiteral("note b"));

    list.removeRow(0);  // the top row, as the batch takes it
    EXPECT_EQ(list.rowNote(0), QStringLiteral("note b"));
    EXPECT_EQ(list.rowNote(2), QStringLiteral("note d"));

    list.removeRow(1);  // a row in the middle
    EXPECT_EQ(list.cellText(1, 1), ByteText("/d"));
    EXPECT_EQ(list.rowNote(1), QStringLiteral("note d"));

    list.removeRow(0);  // a row with a note: the note goes with it
    EXPECT_EQ(list.rowNote(0), QStringLiteral("note d"));
    list.appendRow(FileRow{"e", "/e"});
    EXPECT_EQ(list.rowNote(1), QString());

    list.clearList();
    list.appendRow(FileRow{"f", "/f"});
    EXPECT_EQ(list.rowNote(0), QString());
    EXPECT_EQ(list.rowNote(5), QString());
}

TEST(RowNotesTest, TheCellsHaveNoTooltipOfTheirOwn) {
    FileList list;
    list.appendRow(FileRow{"a", "/a"});
    EXPECT_FALSE(list.data(list.index(0, 1), Qt::ToolTipRole).isValid());
}

}  // namespace
