/*
 * Tests the helpers that turn a drop into list rows. localPathsFromUriList keeps only local file
 * URIs. droppedPathText joins paths into text in the program's code page. listDroppedFiles
 * replaces a FileList's rows with one row per line of that text. The cases pin down which URIs are
 * kept, how the text ends each line, and what each row records about its entry at the drop.
 */
#include "filelist/dropped_files.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../common/temp_folder.h"
#include "filelist/file_list.h"
#include "list_rows.h"
#include "platform/code_page.h"

namespace {

using Paths = std::vector<std::string>;
struct UriCase {
    const char* uriList;
    Paths paths;
};

// Prints the raw URI list as a quoted, escaped string, so a failing case shows its CR, LF and
// percent escapes instead of the whole struct.
void PrintTo(const UriCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.uriList));
}

class UriList : public testing::TestWithParam<UriCase> {};

TEST_P(UriList, GivesTheLocalPaths) {
    EXPECT_EQ(localPathsFromUriList(QByteArray(GetParam().uriList)), GetParam().paths)
        << GetParam().uriList;
}

// The cases are named by index, because gtest parameter names may hold only letters, digits and
// underscores, and the URIs hold other characters. Other hosts, other schemes, comment lines and
// any path that decodes to LF, CR or NUL are left out. The other lines of the same list are still
// kept. Percent escapes decode to raw bytes, even invalid UTF-8. A trailing slash goes, except on
// the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, UriList,
    testing::Values(UriCase{"file:///a/b\r\n", {"/a/b"}}, UriCase{"file:///a/b", {"/a/b"}},
                    UriCase{"file://localhost/a\r\n", {"/a"}}, UriCase{"file:/a\r\n", {"/a"}},
                    UriCase{"file://otherhost/a\r\n", {}}, UriCase{"http://localhost/a\r\n", {}},
                    UriCase{"# file:///comment\r\nfile:///a\r\n", {"/a"}},
                    UriCase{"file:///a%0Ab\r\n", {}}, UriCase{"file:///a%0db\r\n", {}},
                    UriCase{"file:///a%00b\r\n", {}},
                    UriCase{"file:///a%0Ab\r\nfile:///c\r\n", {"/c"}},
                    UriCase{"file:///a%20b/%E4%B8%AD%25.txt\r\n", {"/a b/\xE4\xB8\xAD%.txt"}},
                    UriCase{"file:///bad%FF\r\n", {"/bad\xFF"}},
                    UriCase{"file:///a/folder/\r\n", {"/a/folder"}}, UriCase{"file:///\r\n", {"/"}},
                    UriCase{"file:///x\r\nfile:///y\r\n", {"/x", "/y"}},
                    UriCase{"file:///x\nfile:///y\n", {"/x", "/y"}},
                    UriCase{"file:///x\r\nfile:///y", {"/x", "/y"}}, UriCase{"", {}},
                    UriCase{"\r\n\r\n", {}}),
    [](const testing::TestParamInfo<UriCase>& info) {
        return "case" + std::to_string(info.index);
    });

// The line-ending form depends on how many paths come in, not on how many are written. Three paths
// with one that fails to convert still give "/x\r\n/y\r\n", while that failing path alone gives
// "".
TEST(DroppedPathText, OnePathAloneSeveralEachEndedByCrLf) {
    struct Case {
        Paths paths;
        std::string text;
    };
    const Case cases[] = {
        {{"/d/a.txt"}, "/d/a.txt"},
        {{"/x", "/y"}, "/x\r\n/y\r\n"},
        {{"/x", "/y", "/z"}, "/x\r\n/y\r\n/z\r\n"},
        {{"/x", "/bad\xFF", "/y"}, "/x\r\n/y\r\n"},
        {{"/bad\xFF"}, ""},
        {{}, ""},
        {{"/\xE4\xB8\xAD"}, "/\xD6\xD0"},  // "中" in GB18030
    };
    for (const Case& c : cases) {
        EXPECT_EQ(droppedPathText(c.paths).bytes(), c.text) << testing::PrintToString(c.paths);
    }
}

TEST(ListDroppedFiles, GivesOneRowPerPathInDropOrder) {
    TempFolder tree;
    const std::string file = tree.file("a.txt");
    const std::string folder = tree.folder("sub");
    const std::string cjk = utf8ToGb18030(tree.file("中.txt")).value.bytes();
    const std::string missing = tree.path("gone.txt");

    // The row already in the list checks that the drop replaces the rows rather than adding to
    // them.
    FileList list;
    list.appendRow(FileRow{"old", "/old"});
    listDroppedFiles(ByteText(folder + "\r\n" + file + "\r\n/\r\n" + missing + "\r\n" + cjk +
                              "\r\n" + file + "\r\n"),
                     list);
    // Only an existing file gets a name. A folder, the root and a missing path get an empty name
    // cell. Rows follow the drop order, and the duplicate file is listed twice.
    EXPECT_EQ(rowsOf(list), (Rows{{"", folder},
                                  {"a.txt", file},
                                  {"", "/"},
                                  {"", missing},
                                  {"\xD6\xD0.txt", cjk},
                                  {"a.txt", file}}));

    // A single path without a trailing CRLF is accepted as one line.
    listDroppedFiles(ByteText(file), list);
    EXPECT_EQ(rowsOf(list), (Rows{{"a.txt", file}})) << "one path alone, and the rows replaced";
}

// A dropped path keeps what its entry was at the drop: the batch moves only that.
TEST(ListDroppedFiles, EachRowKeepsWhatItsEntryWas) {
    TempFolder tree;
    const std::string file = tree.file("a.txt");
    const std::string link = tree.link("to_a", file);
    const std::string missing = tree.path("gone.txt");
    FileList list;
    listDroppedFiles(ByteText(file + "\r\n" + link + "\r\n" + missing + "\r\n"), list);
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.listedAs(0), ListedAs::File);
    EXPECT_EQ(list.listedAs(1), ListedAs::Link);
    EXPECT_EQ(list.listedAs(2), ListedAs::Unknown);
    // A path the user types over no longer names what was listed.
    list.setCell(0, FileList::kPathColumn, ByteText(missing));
    EXPECT_EQ(list.listedAs(0), ListedAs::Unknown);
    // Editing the name alone leaves the path and so the recorded kind; only a new path resets it
    // to Unknown.
    list.setCell(1, FileList::kNameColumn, ByteText("renamed"));
    EXPECT_EQ(list.listedAs(1), ListedAs::Link);
}

}  // namespace
