// Ctrl+Z and Ctrl+Shift+Z over the rename history, on real files: many levels, across a
// restart (a new window), each row checked by identity, and what the start says about the
// history it found.
#include <sqlite3.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QTest>

#include "platform/held_folder.h"
#include "platform/rename_history.h"
#include "work_list_fixture.h"

namespace {

class HistoryUndoTest : public WorkListTest {
protected:
    RenameLogGuard log;

    // Closes the window and starts a new one, as a restart of the program does.
    void restart() {
        modelTester.reset();
        window.reset();
        window = std::make_unique<MainWindow>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QApplication::processEvents();  // what the start tells comes once the window is there
    }
    void batch(RenameMode mode, const QString& primary) {
        find(tree.root());
        clickMode(mode);
        edit("PrimaryEdit")->clear();
        typeInto(edit("PrimaryEdit"), primary);
        click(button("RenameButton"));
    }
    void undoKey() { QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier); }
    void redoKey() {
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // The names in the tree, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        DIR* dir = opendir(tree.root().c_str());
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") found.push_back(name);
        }
        closedir(dir);
        std::sort(found.begin(), found.end());
        return found;
    }
    static QString line(const char* utf8) { return QString::fromUtf8(utf8); }
    std::string historyFile() const {
        return qgetenv("XDG_STATE_HOME").toStdString() + "/vantorel/" + RenameHistory::kFileName;
    }
};

using Names = std::vector<std::string>;

TEST_F(HistoryUndoTest, ABatchIsTakenBackAfterARestart) {
    for (int i = 0; i < 5; ++i) tree.file("photo" + std::to_string(i) + ".jpg", "x");
    batch(RenameMode::AddPrefix, QStringLiteral("2024_"));
    ASSERT_EQ(names()[0], "2024_photo0.jpg");
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("MM-dd HH:mm"));
    const QString hint = line("Ctrl+Z：撤销 ") + when + line(" 在 ") + edit("FolderEdit")->text() +
                         line(" 的改名，5 个文件");
    EXPECT_EQ(button("RenameButton")->toolTip(), hint);

    restart();
    EXPECT_EQ(button("RenameButton")->toolTip(), hint) << "the new window knows the batch";
    EXPECT_EQ(window->fileList().rowCount(), 0);
    undoKey();

    EXPECT_EQ(names(),
              (Names{"photo0.jpg", "photo1.jpg", "photo2.jpg", "photo3.jpg", "photo4.jpg"}));
    EXPECT_EQ(window->fileList().rowCount(), 5) << "the batch's rows are listed again";
    for (int row = 0; row < 5; ++row) EXPECT_TRUE(window->fileList().rowNote(row).isEmpty());
    EXPECT_TRUE(button("RenameButton")->toolTip().contains(line("Ctrl+Shift+Z：重做 ")));
    // The undo's renames are in the log like any other.
    EXPECT_NE(log.contents().find("2024_photo3.jpg\xE2\x86\x92" + tree.path("photo3.jpg")),
              std::string::npos);
}

// A start leaves the focus in a text field: Ctrl+Z there takes the batch back while the field
// has no typing of its own to take back, and takes back the typing first when it has.
TEST_F(HistoryUndoTest, CtrlZInATextFieldTakesTheBatchBackOnceTheFieldHasNothingToUndo) {
    tree.file("kq.txt", "a");
    batch(RenameMode::AddPrefix, QStringLiteral("p_"));
    restart();
    QLineEdit* mark = edit("MarkEdit");
    mark->setFocus();
    QTest::keyClicks(mark, QStringLiteral("xy"));
    QTest::keyClick(mark, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mark->text(), QString()) << "the typing goes first";
    EXPECT_EQ(names(), Names{"p_kq.txt"});
    QTest::keyClick(mark, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(names(), Names{"kq.txt"});
    QTest::keyClick(mark, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(mark->text(), QStringLiteral("xy")) << "the field's own redo goes first";
    QTest::keyClick(mark, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(names(), Names{"p_kq.txt"});
}

// Another program holds the history's write lock through a batch: the batch renames without
// waiting on it, the line says its history could not be kept and why, and Ctrl+Z takes back
// that batch, not the one before it that the history holds.
TEST_F(HistoryUndoTest, ABatchTheHistoryCouldNotKeepIsSaidAndTakenBackFirst) {
    tree.file("kq.txt", "a");
    batch(RenameMode::AddPrefix, QStringLiteral("1_"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(historyFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QElapsedTimer clock;
    clock.start();
    batch(RenameMode::AddPrefix, QStringLiteral("2_"));
    EXPECT_LT(clock.elapsed(), 3000) << "the batch waited on the lock";
    ASSERT_EQ(names(), Names{"2_1_kq.txt"});
    const QString said = label("HintLabel")->accessibleName();
    EXPECT_TRUE(said.contains(line("改名历史被另一个程序锁住，本次改名仅可在本窗口撤销")))
        << said.toStdString();
    EXPECT_EQ(button("RenameButton")->toolTip().contains(line("按 Ctrl+Z 可撤销上一次改名")), true);

    undoKey();
    EXPECT_EQ(names(), Names{"1_kq.txt"}) << "Ctrl+Z took back another batch than the last";
    // The lock still held: the batch before cannot be begun in the history, and the line says so.
    undoKey();
    EXPECT_EQ(names(), Names{"1_kq.txt"});
    EXPECT_EQ(label("HintLabel")->accessibleName(), line("未改名：改名历史被另一个程序锁住"));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    undoKey();
    EXPECT_EQ(names(), Names{"kq.txt"});
}

TEST_F(HistoryUndoTest, CtrlZGoesBackBatchByBatchAndCtrlShiftZComesForward) {
    tree.file("kq.txt", "a");
    batch(RenameMode::AddPrefix, QStringLiteral("1_"));
    batch(RenameMode::AddPrefix, QStringLiteral("2_"));
    batch(RenameMode::AddSuffix, QStringLiteral("_3"));
    ASSERT_EQ(names(), Names{"2_1_kq_3.txt"});
    const std::vector<Names> back = {{"2_1_kq.txt"}, {"1_kq.txt"}, {"kq.txt"}};
    for (const Names& expected : back) {
        undoKey();
        EXPECT_EQ(names(), expected);
        restart();  // every level survives a restart
    }
    undoKey();
    EXPECT_EQ(names(), Names{"kq.txt"});
    EXPECT_EQ(label("HintLabel")->text(), line("没有可撤销的改名"));

    redoKey();
    EXPECT_EQ(names(), Names{"1_kq.txt"});
    EXPECT_EQ(window->fileList().rowCount(), 0) << "the list shows what the batch kept: nothing";
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(names(), Names{"2_1_kq.txt"});
    // A new batch now ends the redo of the third.
    batch(RenameMode::AddSuffix, QStringLiteral("_n"));
    EXPECT_EQ(names(), Names{"2_1_kq_n.txt"});
    redoKey();
    EXPECT_EQ(names(), Names{"2_1_kq_n.txt"});
    EXPECT_EQ(label("HintLabel")->text(), line("没有可重做的改名"));
    undoKey();
    undoKey();
    EXPECT_EQ(names(), Names{"1_kq.txt"});
}

TEST_F(HistoryUndoTest, AFileReplacedAtItsNewPathAfterTheRestartStaysWithItsReason) {
    tree.file("kq.txt", "a");
    tree.file("wz.txt", "b");
    batch(RenameMode::AddPrefix, QStringLiteral("p_"));
    restart();
    // Another file now has b's new name: same name, another entry.
    ASSERT_EQ(unlink(tree.path("p_wz.txt").c_str()), 0);
    tree.file("p_wz.txt", "newcomer");

    undoKey();

    EXPECT_EQ(names(), (Names{"kq.txt", "p_wz.txt"}));
    EXPECT_EQ(TempFolder::readFile(tree.path("p_wz.txt")), std::optional<std::string>("newcomer"));
    const int row = window->fileList().rowCount() - 1;
    ASSERT_EQ(window->fileList().rowCount(), 2);
    const QString notes = window->fileList().rowNote(0) + window->fileList().rowNote(row);
    EXPECT_TRUE(notes.contains(line("新路径处已不是改名时的那个文件"))) << notes.toStdString();
}

TEST_F(HistoryUndoTest, RenamesNotedAndNeverSettledAreTakenBackButNoLookAlike) {
    // A batch killed after noting three renames and making one: kq was renamed, wz never was,
    // and zz's new name is held by another file that was there before the batch began.
    tree.file("kq.txt", "a");
    tree.file("wz.txt", "b");
    tree.file("p_zz.txt", "look-alike");
    QTest::qWait(1100);  // the batch begins in a later second than the look-alike last changed
    {
        RenameHistory history(qgetenv("XDG_STATE_HOME").toStdString() + "/vantorel");
        const auto root = HeldFolder::open(ByteText(tree.root()));
        ASSERT_TRUE(root);
        ASSERT_TRUE(
            history.begin(HistoryKind::Batch, 0, {{ByteText(tree.root()), root->identity()}}));
        std::size_t index = 0;
        for (const char* name : {"kq.txt", "wz.txt", "zz.txt"}) {
            history.intend(index++, FileRow{ByteText(name), ByteText(tree.path(name))},
                           ByteText(tree.path(std::string("p_") + name)));
        }
        history.intendedUpTo(index);
        history.awaitIntended(0);
        ASSERT_TRUE(history.intended(2));
        ASSERT_EQ(rename(tree.path("kq.txt").c_str(), tree.path("p_kq.txt").c_str()), 0);
        // Left as a killed program leaves it: unfinished.
    }
    restart();

    undoKey();

    EXPECT_EQ(names(), (Names{"kq.txt", "p_zz.txt", "wz.txt"}));
    EXPECT_EQ(TempFolder::readFile(tree.path("p_zz.txt")),
              std::optional<std::string>("look-alike"));
    ASSERT_EQ(window->fileList().rowCount(), 3);
    EXPECT_TRUE(window->fileList().rowNote(0).isEmpty());
    EXPECT_TRUE(window->fileList().rowNote(1).isEmpty());
    EXPECT_TRUE(window->fileList().rowNote(2).contains(line("新路径处已不是改名时的那个文件")))
        << window->fileList().rowNote(2).toStdString();
}

TEST_F(HistoryUndoTest, AFolderReplacedBeforeTheRestartLeavesItsRowsAlone) {
    const std::string folder = tree.folder("album");
    tree.file("album/kq.txt", "a");
    find(folder);
    clickMode(RenameMode::AddPrefix);
    typeInto(edit("PrimaryEdit"), QStringLiteral("p_"));
    click(button("RenameButton"));
    restart();
    // The chosen folder moved away and another of its name, with a file of the same new name,
    // put in its place: no file in it is the batch's.
    ASSERT_EQ(rename(folder.c_str(), tree.path("moved").c_str()), 0);
    tree.folder("album");
    tree.file("album/p_kq.txt", "other");

    undoKey();

    EXPECT_TRUE(exists(tree.path("album/p_kq.txt")));
    EXPECT_FALSE(exists(tree.path("album/kq.txt")));
    EXPECT_TRUE(exists(tree.path("moved/p_kq.txt")));
    ASSERT_EQ(window->fileList().rowCount(), 1);
    EXPECT_TRUE(window->fileList().rowNote(0).contains(line("所选文件夹已被移动或替换")))
        << window->fileList().rowNote(0).toStdString();
}

TEST_F(HistoryUndoTest, ADamagedHistoryIsSetAsideAndTheStartSaysSo) {
    tree.file("kq.txt", "a");
    batch(RenameMode::AddPrefix, QStringLiteral("p_"));
    window.reset();
    modelTester.reset();
    for (const char* end : {"-wal", "-shm"}) unlink((historyFile() + end).c_str());
    ASSERT_TRUE(TempFolder::writeFile(historyFile(), std::string(8192, '\x07')));

    restart();

    EXPECT_TRUE(label("HintLabel")->toolTip().contains(line("已另存为")))
        << label("HintLabel")->toolTip().toStdString();
    undoKey();
    EXPECT_EQ(names(), Names{"p_kq.txt"}) << "what the damaged file held is not guessed at";
    batch(RenameMode::AddSuffix, QStringLiteral("_s"));
    restart();
    EXPECT_FALSE(label("HintLabel")->toolTip().contains(line("已另存为")))
        << "the new one is sound";
    undoKey();
    EXPECT_EQ(names(), Names{"p_kq.txt"});
}

}  // namespace
