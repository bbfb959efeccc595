// What the list tells before and after a batch: each row's tooltip (read through real help
// events) and warning colour, the rows a batch keeps, and Ctrl+Z.
#include <QDateTime>
#include <QHelpEvent>
#include <QImage>
#include <QTimer>
#include <QToolTip>

#include "ui/dry_run_preview.h"
#include "ui/file_list_view.h"
#include "work_list_fixture.h"

namespace {

class RowPreviewTest : public WorkListTest {
protected:
    FileListView* view() const { return child<FileListView>("FileListView"); }

    int rowOf(const std::string& path) const {
        const Rows listed = rows();
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (listed[i].second == path) return static_cast<int>(i);
        }
        ADD_FAILURE() << "not listed: " << path;
        return -1;
    }
    QPoint rowCentre(int row) const {
        FileListView* list = view();
        QApplication::processEvents();  // the scroll range follows the rows once events run
        const QModelIndex index = list->model()->index(row, 1);
        list->scrollTo(index);
        return list->visualRect(index).center();
    }
    // The tooltip a user sees when resting the pointer on the row, once the dry run is through.
    QString toolTip(const std::string& path) const {
        window->preview().finish();
        return provisionalToolTip(path);
    }
    // The same, without waiting for the dry run.
    QString provisionalToolTip(const std::string& path) const {
        const int row = rowOf(path);
        if (row < 0) return QString();
        QToolTip::hideText();
        const QPoint at = rowCentre(row);
        QHelpEvent help(QEvent::ToolTip, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // Whether the row is painted in the warning colour: its background, left of the text.
    bool paintedAsWarning(const std::string& path) const {
        window->preview().finish();
        const int row = rowOf(path);
        const QPoint at = rowCentre(row);
        const QImage image = view()->viewport()->grab().toImage();
        return image.pixelColor(135, at.y()) == QColor(255, 236, 196);
    }
    static QString line(const char* utf8) { return QString::fromUtf8(utf8); }
    void chooseMode(RenameMode mode, const QString& primary, const QString& secondary = {}) {
        clickMode(mode);
        typeInto(edit("PrimaryEdit"), primary);
        if (!secondary.isEmpty()) typeInto(secondaryEdit(), secondary);
    }
    void undoKey() { QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier); }
};

TEST_F(RowPreviewTest, EachKindOfRowSaysWhatTheBatchWouldDo) {
    const std::string plain = tree.file("photo_h14.jpg");
    const std::string taken = tree.file("report_h14.txt");
    tree.file("report_h14_v2.txt");
    const std::string bare = tree.file("README_h14");
    tree.folder("album_h14");
    const std::string moving = tree.file("album_h14/album_h14.png");
    tree.folder("trip_h14");
    const std::string lost = tree.file("trip_h14/trip_h14.gif");
    find(tree.root());

    // Before a mode is chosen: the tooltip says so, but no batch can run, so nothing warns.
    EXPECT_EQ(toolTip(plain),
              line("不会改名：尚未选择改名方式\n原路径：") + QString::fromStdString(plain));
    EXPECT_FALSE(paintedAsWarning(plain));

    chooseMode(RenameMode::AddSuffix, QStringLiteral("_v2"));
    tree.folder("album_h14_v2");
    struct Expected {
        std::string path;
        QString firstLine;
        std::string newPath;  // empty: no new path shown
        bool warns;
    };
    const std::vector<Expected> expected = {
        {plain, line("将改名"), tree.path("photo_h14_v2.jpg"), false},
        {taken, line("不会改名：新路径处已有文件"), tree.path("report_h14_v2.txt"), true},
        {bare, line("不会改名：文件名中没有“.”"), "", true},
        {moving, line("将改名，但文件夹部分也会改变：文件将移到另一个文件夹"),
         tree.path("album_h14_v2/album_h14_v2.png"), true},
        {lost, line("不会改名：新路径的文件夹不存在"), tree.path("trip_h14_v2/trip_h14_v2.gif"),
         true},
    };
    for (const Expected& e : expected) {
        QString text = e.firstLine + line("\n原路径：") + QString::fromStdString(e.path);
        if (!e.newPath.empty()) text += line("\n新路径：") + QString::fromStdString(e.newPath);
        EXPECT_EQ(toolTip(e.path), text) << e.path;
        EXPECT_EQ(paintedAsWarning(e.path), e.warns) << e.path;
    }

    chooseMode(RenameMode::SplitKeepBack, QStringLiteral("-"));
    EXPECT_TRUE(toolTip(plain).startsWith(line("不会改名：主名中没有“-”\n")));
    chooseMode(RenameMode::ReplaceText, QStringLiteral("zzz"), QStringLiteral("y"));
    EXPECT_EQ(toolTip(plain),
              line("不会改名：新路径与原路径相同\n原路径：") + QString::fromStdString(plain));
    EXPECT_TRUE(paintedAsWarning(plain));
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(RowPreviewTest, TypingAndChoosingAModeRepaintTheList) {
    const std::string plain = tree.file("photo_h14.jpg");
    // Taken by a folder, which the scan does not list: no earlier row can free it.
    tree.folder("x_photo_h14.jpg");
    find(tree.root(), QStringLiteral("photo_h14.jpg"));
    clickMode(RenameMode::AddPrefix);
    typeInto(edit("PrimaryEdit"), QStringLiteral("y_"));
    QApplication::processEvents();
    EXPECT_FALSE(paintedAsWarning(plain));

    PaintCounter counter(view()->viewport());
    QTest::keyClick(edit("PrimaryEdit"), Qt::Key_Backspace);
    QTest::keyClick(edit("PrimaryEdit"), Qt::Key_Backspace);
    QTest::keyClicks(edit("PrimaryEdit"), QStringLiteral("x_"));
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0) << "typing repaints the list";
    EXPECT_TRUE(paintedAsWarning(plain)) << "x_photo_h14.jpg is taken";

    counter.paints = 0;
    clickMode(RenameMode::AddSuffix);
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0) << "a mode repaints the list";
    counter.paints = 0;
    clickMode(RenameMode::InsertFromFront);
    QTest::keyClicks(edit("PrimaryEdit"), QStringLiteral("+"));
    QApplication::processEvents();
    counter.paints = 0;
    typeInto(secondaryEdit(), QStringLiteral("1"));
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0) << "the position repaints the list";
}

TEST_F(RowPreviewTest, TheBatchKeepsTheRowsItDidNotRenameWithTheReason) {
    RenameLogGuard log;
    // Three names that map to one, and one that renames cleanly; one the rule leaves out.
    const std::string a = tree.file("clip_h14-1.mp4", "1");
    const std::string b = tree.file("clip_h14-2.mp4", "2");
    const std::string c = tree.file("clip_h14-3.mp4", "3");
    const std::string d = tree.file("song-h14.mp3", "4");
    const std::string e = tree.file("plain_h14.txt", "5");
    find(tree.root());
    const Rows listed = rows();
    chooseMode(RenameMode::SplitKeepFront, QStringLiteral("-"));
    click(button("RenameButton"));

    // The first of the three clips to come wins; the others stay, in the scan's order.
    Rows kept;
    std::string winner;
    for (const auto& row : listed) {
        const bool clip = row.second.find("clip_h14-") != std::string::npos;
        if (clip && winner.empty()) {
            winner = row.second;
            continue;
        }
        if (row.second == d) continue;
        kept.push_back(row);
    }
    EXPECT_EQ(rows(), kept);
    EXPECT_TRUE(exists(tree.path("clip_h14.mp4")));
    EXPECT_TRUE(exists(tree.path("song.mp3")));
    for (const auto& row : kept) {
        const QString tip = toolTip(row.second);
        if (row.second == e) {
            // Unchanged path, as its base name lacks the keyword, which the reason names:
            // attempted and logged, no failure note.
            EXPECT_TRUE(tip.startsWith(line("不会改名：主名中没有“-”\n"))) << tip.toStdString();
        } else {
            // What the next batch would do comes first; the last batch's note stands apart.
            EXPECT_TRUE(tip.startsWith(line("不会改名：新路径处已有文件\n"))) << tip.toStdString();
            EXPECT_TRUE(tip.endsWith(line("\n\n上次改名失败：目标已存在"))) << tip.toStdString();
        }
    }
    // One record per attempt: five.
    const std::string records = log.contents();
    EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 5);
}

TEST_F(RowPreviewTest, CtrlZTakesTheLastBatchBackOnce) {
    RenameLogGuard log;
    const std::string a = tree.file("one_h14.txt", "1");
    const std::string b = tree.file("two_h14.txt", "2");
    const std::string c = tree.file("p_two_h14.txt", "taken");
    dropPaths({a, b});
    const Rows listed = rows();
    chooseMode(RenameMode::AddPrefix, QStringLiteral("p_"));
    click(button("RenameButton"));
    ASSERT_TRUE(exists(tree.path("p_one_h14.txt")));
    ASSERT_EQ(rows(), (Rows{{"two_h14.txt", b}}));
    const std::string afterBatch = log.contents();

    undoKey();

    EXPECT_EQ(rows(), listed);
    EXPECT_TRUE(exists(a));
    EXPECT_TRUE(exists(b));
    EXPECT_FALSE(exists(tree.path("p_one_h14.txt")));
    EXPECT_EQ(TempFolder::readFile(c), std::optional<std::string>("taken"));
    const std::string afterUndo = log.contents();
    EXPECT_EQ(afterUndo, afterBatch + tree.path("p_one_h14.txt") + "\xE2\x86\x92" + a + "\r\n");
    for (const auto& row : listed) EXPECT_FALSE(toolTip(row.second).contains(line("撤销")));

    undoKey();
    EXPECT_EQ(log.contents(), afterUndo) << "a second Ctrl+Z does nothing";
    EXPECT_EQ(rows(), listed);
    EXPECT_EQ(label("HintLabel")->text(), line("没有可撤销的改名")) << "but says so";
}

TEST_F(RowPreviewTest, AReverseThatWouldReplaceFailsAndSaysWhy) {
    RenameLogGuard log;
    const std::string a = tree.file("one_h14.txt", "1");
    find(tree.root());
    chooseMode(RenameMode::AddPrefix, QStringLiteral("p_"));
    click(button("RenameButton"));
    tree.file("one_h14.txt", "newcomer");

    undoKey();

    EXPECT_EQ(rows(), (Rows{{"one_h14.txt", a}}));
    EXPECT_EQ(TempFolder::readFile(a), std::optional<std::string>("newcomer"));
    EXPECT_EQ(TempFolder::readFile(tree.path("p_one_h14.txt")), std::optional<std::string>("1"));
    EXPECT_TRUE(toolTip(a).endsWith(line("\n\n撤销失败：目标已存在\n文件仍在：") +
                                    QString::fromStdString(tree.path("p_one_h14.txt"))));
}

// The batch's file deleted and a new one written under its new name, with the same inode
// number: Ctrl+Z leaves the newcomer where it is.
TEST_F(RowPreviewTest, CtrlZLeavesAFileOnARecycledInode) {
    RenameLogGuard log;
    const std::string a = tree.file("one_h14.txt", "1");
    find(tree.root());
    chooseMode(RenameMode::AddPrefix, QStringLiteral("p_"));
    click(button("RenameButton"));
    const std::string renamed = tree.path("p_one_h14.txt");
    struct stat info;
    ASSERT_EQ(lstat(renamed.c_str(), &info), 0);
    const ino_t first = info.st_ino;
    bool recycled = false;
    for (int attempt = 0; attempt < 50 && !recycled; ++attempt) {
        ASSERT_EQ(unlink(renamed.c_str()), 0);
        tree.file("p_one_h14.txt", "newcomer");
        recycled = lstat(renamed.c_str(), &info) == 0 && info.st_ino == first;
        if (!recycled) tree.file("spare" + std::to_string(attempt) + ".dat", "");
    }
    if (!recycled) GTEST_SKIP() << "this file system gave the new file another inode number";

    undoKey();

    EXPECT_EQ(TempFolder::readFile(renamed), std::optional<std::string>("newcomer"));
    EXPECT_FALSE(exists(a));
    EXPECT_TRUE(toolTip(a).contains(line("新路径处已不是改名时的那个文件")))
        << toolTip(a).toStdString();
}

TEST_F(RowPreviewTest, CtrlZDoesNothingWhileAScanRuns) {
    RenameLogGuard log;
    tree.file("one_h14.txt", "1");
    find(tree.root());
    chooseMode(RenameMode::AddPrefix, QStringLiteral("p_"));
    click(button("RenameButton"));
    ASSERT_TRUE(exists(tree.path("p_one_h14.txt")));

    bool duringScan = false;
    QTimer::singleShot(0, window.get(), [&] {
        duringScan = window->scanRunning();
        undoKey();
    });
    find(tree.root());
    ASSERT_TRUE(duringScan);
    EXPECT_TRUE(exists(tree.path("p_one_h14.txt")));

    undoKey();
    EXPECT_TRUE(exists(tree.path("one_h14.txt"))) << "once the scan is over, Ctrl+Z works";
}

TEST_F(RowPreviewTest, RenameButtonNamesWhatCtrlZWouldTakeBack) {
    EXPECT_EQ(button("RenameButton")->toolTip(), QString()) << "nothing yet to take back";
    tree.file("one_h14.txt", "1");
    tree.file("two_h14.txt", "2");
    find(tree.root());
    chooseMode(RenameMode::AddPrefix, QStringLiteral("p_"));
    click(button("RenameButton"));
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("MM-dd HH:mm"));
    EXPECT_EQ(button("RenameButton")->toolTip(), line("Ctrl+Z：撤销 ") + when + line(" 在 ") +
                                                     edit("FolderEdit")->text() +
                                                     line(" 的改名，2 个文件"));
}

}  // namespace

namespace {

// The whole list run dry: each row's first tooltip line once the rows before it are counted.
TEST_F(RowPreviewTest, EachRowIsPredictedWithTheRowsBeforeIt) {
    RenameLogGuard log;
    struct Case {
        const char* what;
        std::vector<std::string> files;  // listed in this order, by a drop
        RenameMode mode;
        QString primary, secondary;
        std::vector<QString> firstLines;  // one per row
    };
    const QString rename = line("将改名");
    const std::string longName(250, 'n');
    const std::vector<Case> cases = {
        // Base names no temporary folder's name can hold, so that only the file name changes.
        {"two rows meet on one name",
         {"f一.txt", "f一一.txt"},
         RenameMode::ReplaceText,
         "一",
         "",
         {rename, line("不会改名：“f一.txt”先改名到了同一个新路径")}},
        {"the same piece twice",
         {"q-1.txt", "q-2.txt"},
         RenameMode::SplitKeepFront,
         "-",
         "",
         {rename, line("不会改名：“q-1.txt”先改名到了同一个新路径")}},
        {"the row before frees the name",
         {"好x.txt", "好.txt"},
         RenameMode::AddSuffix,
         "x",
         "",
         {rename, rename}},
        {"one file listed twice",
         {"文w.txt", "文w.txt"},
         RenameMode::AddPrefix,
         "p_",
         "",
         {rename, line("不会改名：文件已不在原处")}},
        {"a new name too long",
         {longName + ".txt"},
         RenameMode::AddSuffix,
         "_too_long",
         "",
         {line("不会改名：新文件名对此文件系统太长")}},
        {"half a character",
         {"a文件.txt"},
         RenameMode::InsertFromFront,
         "-",
         "1",
         {line("不会改名：新路径不是有效的文件名")}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::vector<std::string> paths;
        for (const std::string& name : c.files) {
            paths.push_back(folder.path(name));
            if (!exists(paths.back())) folder.file(name, name);
        }
        dropPaths(paths);
        // Set, not typed: the test keyboard has no key for "一".
        clickMode(c.mode);
        edit("PrimaryEdit")->setText(c.primary);
        secondaryEdit()->setText(c.secondary);
        window->preview().finish();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const QString tip = window->rowToolTip(static_cast<int>(i));
            EXPECT_EQ(tip.section('\n', 0, 0), c.firstLines[i]) << c.what << ", row " << i;
        }
        edit("PrimaryEdit")->clear();
    }
}

TEST_F(RowPreviewTest, AVanishedFileAndTheTidiedPositionAreWhatTheBatchMeets) {
    RenameLogGuard log;
    const std::string gone = tree.file("gone_h17.txt");
    const std::string kept = tree.file("abcdef_h17.txt");
    dropPaths({gone, kept});
    unlink(gone.c_str());
    clickMode(RenameMode::InsertFromFront);
    typeInto(edit("PrimaryEdit"), QStringLiteral("+"));
    // Still in the field, not yet tidied to 2147483647: a batch reads the tidied number
    // (which inserts in front), not the raw one (which would wrap and insert at the end).
    typeInto(secondaryEdit(), QStringLiteral("5000000000"));
    ASSERT_TRUE(secondaryEdit()->hasFocus());
    window->preview().finish();
    EXPECT_EQ(window->rowToolTip(0).section('\n', 0, 0), line("不会改名：文件已不在原处"));
    const QString tip = window->rowToolTip(1);
    const int at = tip.indexOf(line("新路径："));
    ASSERT_GE(at, 0) << tip.toStdString();
    const std::string predicted = tip.mid(at + 4).section('\n', 0, 0).toStdString();
    EXPECT_EQ(secondaryEdit()->text(), QStringLiteral("5000000000")) << "the field is unchanged";

    EXPECT_EQ(predicted, tree.path("+abcdef_h17.txt"));
    click(button("RenameButton"));
    EXPECT_TRUE(exists(predicted)) << predicted;
    EXPECT_FALSE(exists(kept));
}

TEST_F(RowPreviewTest, RenameButtonSumsUpTheNextBatch) {
    const std::string a = tree.file("q-1.txt");
    const std::string b = tree.file("q-2.txt");
    const std::string c = tree.file("q-3.txt");
    const std::string d = tree.file("r-1.txt");
    tree.file("r.txt");
    dropPaths({a, b, c, d});
    chooseMode(RenameMode::SplitKeepFront, QStringLiteral("-"));
    // Until the dry run is through, the rows show what they would do alone, marked as such,
    // and the button sums up nothing yet.
    EXPECT_TRUE(window->rowToolTip(1).section('\n', 0, 0).endsWith(line("（尚未与前面的行核对）")));
    EXPECT_EQ(button("RenameButton")->toolTip(), QString());

    window->preview().finish();
    const QString summary = line("将改名 1 个；不会改名 3 个（目标已存在 1，前面的行先占用 2）");
    EXPECT_EQ(button("RenameButton")->toolTip(), summary);
    EXPECT_EQ(button("RenameButton")->accessibleDescription(), summary);
    EXPECT_FALSE(window->rowToolTip(1).contains(line("尚未")));
}

}  // namespace

namespace {

// A link another user planted where the whole-path rule sends a file: the preview says so, and
// the batch then keeps the row and leaves the link's folder alone.
TEST_F(RowPreviewTest, ANewPathThroughALinkIsPredictedAndRefused) {
    RenameLogGuard log;
    tree.folder("zq_h19");
    const std::string planted = tree.file("zq_h19/zq_h19.photo.txt", "planted");
    tree.folder("elsewhere_h19");
    tree.link("p_zq_h19", tree.path("elsewhere_h19"));
    find(tree.root(), QStringLiteral("photo"));
    chooseMode(RenameMode::AddPrefix, QStringLiteral("p_"));
    window->preview().finish();
    EXPECT_EQ(window->rowToolTip(0).section('\n', 0, 0), line("不会改名：新路径经过符号链接"));

    click(button("RenameButton"));
    EXPECT_EQ(TempFolder::readFile(planted), std::optional<std::string>("planted"));
    EXPECT_FALSE(exists(tree.path("elsewhere_h19/p_zq_h19.photo.txt")));
    EXPECT_TRUE(window->rowToolTip(0).endsWith(line("上次改名失败：新路径经过符号链接")));
}

}  // namespace

// A kept row's first line is what the next batch would do now, asked of the file system anew;
// never what was worked out before the click (the folder's names, read once many rows share it,
// are read again for every run).
TEST_F(RowPreviewTest, AKeptRowSaysWhatIsTrueAfterTheBatch) {
    RenameLogGuard log;
    std::vector<std::string> files;
    for (int i = 0; i < 24; ++i) files.push_back(tree.file("n_h15_" + std::to_string(i) + ".txt"));
    find(tree.root());
    chooseMode(RenameMode::AddSuffix, QStringLiteral("x"));
    const std::string last = files.back();
    EXPECT_TRUE(toolTip(last).startsWith(line("将改名\n"))) << toolTip(last).toStdString();
    // Another program takes one row's new path after the preview was worked out.
    tree.file("n_h15_23x.txt", "other");
    click(button("RenameButton"));

    ASSERT_EQ(rows(), (Rows{{"n_h15_23.txt", last}}));
    const QString tip = toolTip(last);
    EXPECT_TRUE(tip.startsWith(line("不会改名：新路径处已有文件\n"))) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(line("\n\n上次改名失败：目标已存在"))) << tip.toStdString();
    EXPECT_EQ(TempFolder::readFile(tree.path("n_h15_23x.txt")), "other");
}
