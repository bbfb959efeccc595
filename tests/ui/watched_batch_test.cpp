// The batch and Ctrl+Z as the user meets them: input during a run is thrown away, Ctrl+Z moves
// only what the batch moved, and the list follows the keyboard.
#include <sys/stat.h>

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>

#include "ui/dry_run_preview.h"
#include "ui/file_list_view.h"
#include "ui/list_editing.h"
#include "ui/row_texts.h"
#include "ui/watched_run.h"
#include "work_list_fixture.h"

namespace {

class WatchedBatchTest : public WorkListTest {
protected:
    void prefixAll(const QString& text) {
        find(tree.root());
        clickMode(RenameMode::AddPrefix);
        typeInto(edit("PrimaryEdit"), text);
    }
    // A click that is waiting in the queue when the batch starts, as one made during it is.
    void queueClick(QWidget* widget) {
        const QPointF at = QRectF(widget->rect()).center();
        QCoreApplication::postEvent(
            widget, new QMouseEvent(QEvent::MouseButtonPress, at, widget->mapToGlobal(at),
                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            widget, new QMouseEvent(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    int records(const RenameLogGuard& log) const {
        const std::string text = log.contents();
        int n = 0;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at + 2)) {
            ++n;
        }
        return n;
    }
};

TEST_F(WatchedBatchTest, ADoubleClickMakesOneBatch) {
    RenameLogGuard log;
    // k_7.txt cannot take k_7x.txt, which the next row frees: a second pass would rename it.
    dropPaths({tree.file("k_7.txt", "k"), tree.file("k_7x.txt", "kx")});
    clickMode(RenameMode::AddSuffix);
    typeInto(edit("PrimaryEdit"), QStringLiteral("x"));

    // A double click as the window system delivers it: press, release, press with a double
    // click, release, all within the double-click interval.
    QPushButton* rename = button("RenameButton");
    const QPointF at = QRectF(rename->rect()).center();
    const ulong start = 1000000;
    const struct {
        QEvent::Type type;
        ulong time;
    } events[] = {{QEvent::MouseButtonPress, 0},
                  {QEvent::MouseButtonRelease, 60},
                  {QEvent::MouseButtonPress, 150},
                  {QEvent::MouseButtonDblClick, 150},
                  {QEvent::MouseButtonRelease, 210}};
    for (const auto& e : events) {
        QMouseEvent event(e.type, at, rename->mapToGlobal(at), Qt::LeftButton,
                          e.type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        event.setTimestamp(start + e.time);
        QApplication::sendEvent(rename, &event);
    }
    QApplication::processEvents();

    EXPECT_EQ(records(log), 2);
    EXPECT_EQ(TempFolder::readFile(tree.path("k_7.txt")), "k");
    EXPECT_EQ(TempFolder::readFile(tree.path("k_7xx.txt")), "kx");
    EXPECT_EQ(rows(), (Rows{{"k_7.txt", tree.path("k_7.txt")}}));

    window->undoLastBatch();
    EXPECT_EQ(TempFolder::readFile(tree.path("k_7x.txt")), "kx");
    EXPECT_EQ(TempFolder::readFile(tree.path("k_7.txt")), "k");
}

TEST_F(WatchedBatchTest, InputThatCameDuringTheBatchIsDroppedNotQueued) {
    RenameLogGuard log;
    tree.file("a_7.txt");
    prefixAll(QStringLiteral("p_"));
    queueClick(button("RenameButton"));
    queueClick(button("FindButton"));
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::postEvent(window.get(), undo.clone());

    click(button("RenameButton"));
    QApplication::processEvents();

    EXPECT_EQ(records(log), 1);
    EXPECT_TRUE(exists(tree.path("p_a_7.txt"))) << "Ctrl+Z made during the batch was dropped";
    EXPECT_EQ(window->fileList().rowCount(), 0) << "so was the click on FindButton";
    EXPECT_EQ(window->lastBatch().size(), 1u);
    EXPECT_EQ(window->windowTitle(), MainWindow::kCaption);
}

TEST_F(WatchedBatchTest, AClickOnAnEmptyListKeepsWhatCtrlZTakesBack) {
    RenameLogGuard log;
    tree.file("a_7.txt");
    prefixAll(QStringLiteral("p_"));
    click(button("RenameButton"));
    ASSERT_EQ(window->fileList().rowCount(), 0);
    click(button("RenameButton"));
    EXPECT_EQ(window->lastBatch().size(), 1u);

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(exists(tree.path("a_7.txt")));
    EXPECT_FALSE(exists(tree.path("p_a_7.txt")));
}

TEST_F(WatchedBatchTest, ClosingTheWindowDuringTheBatchStopsItAfterAWholeRow) {
    RenameLogGuard log;
    constexpr int kFiles = 3000;
    for (int i = 0; i < kFiles; ++i) tree.file("f_" + std::to_string(i) + "_.txt");
    prefixAll(QStringLiteral("p_"));
    // Waiting until the batch lets events through, as a click on the close box would.
    QMetaObject::invokeMethod(window.get(), &QWidget::close, Qt::QueuedConnection);
    click(button("RenameButton"));

    EXPECT_FALSE(window->isVisible());
    int renamed = 0;
    for (int i = 0; i < kFiles; ++i)
        renamed += exists(tree.path("p_f_" + std::to_string(i) + "_.txt"));
    EXPECT_EQ(records(log), renamed) << "every rename has its record";
    EXPECT_EQ(window->fileList().rowCount(), kFiles - renamed) << "the rest are listed still";
}

// Every door into the list, the fields and the files is shut while a batch runs, also for what
// comes past the input events: an accessibility client's press (which ends in click()), its
// toggle of a mode button and its writes into a field, a drop, the list's own actions, a timer.
TEST_F(WatchedBatchTest, NoHandlerChangesTheListTheFieldsOrTheFilesDuringTheBatch) {
    RenameLogGuard log;
    constexpr int kFiles = 3000;
    for (int i = 0; i < kFiles; ++i) tree.file("g_" + std::to_string(i) + "_.txt");
    TempFolder elsewhere;
    const std::string other = elsewhere.file("o_.txt");
    prefixAll(QStringLiteral("p_"));
    const QString folder = edit("FolderEdit")->text();
    bool duringTheBatch = false;
    int filesDialogs = 0;
    window->listEditing().showFilesDialog = [&](QWidget*) {
        ++filesDialogs;
        return QStringList{QString::fromStdString(other)};
    };
    const std::vector<std::function<void()>> doors = {
        [&] { duringTheBatch = WatchedRun::running(); },
        [&] { button("FindButton")->click(); },
        [&] { button("BrowseButton")->click(); },
        [&] { window->findFiles(); },
        [&] { window->browseFolder(); },
        [&] { modeButton(RenameMode::ReplaceText)->toggle(); },
        [&] { modeButton(RenameMode::AddSuffix)->click(); },
        [&] { window->selectMode(RenameMode::InsertFromBack); },
        [&] { edit("PrimaryEdit")->setText(QStringLiteral("zz_")); },
        [&] { edit("FolderEdit")->setText(QStringLiteral("/")); },
        [&] { window->addDroppedFiles(ByteText(gb(other))); },
        [&] { window->appendDroppedFiles(ByteText(gb(other))); },
        [&] { dropPaths({other}); },
        [&] { window->listEditing().sortByColumn(FileList::kNameColumn); },
        [&] { window->listEditing().addAction()->trigger(); },
        [&] {
            child<FileListView>("FileListView")->selectAll();
            window->listEditing().removeAction()->trigger();
        },
    };
    // Queued: they run at the batch's first look at the window's events.
    for (const auto& door : doors) QTimer::singleShot(0, window.get(), door);
    click(button("RenameButton"));
    QApplication::processEvents();

    ASSERT_TRUE(duringTheBatch) << "the batch ended before the doors were tried";
    EXPECT_EQ(records(log), kFiles);
    int renamedOnce = 0;
    for (int i = 0; i < kFiles; ++i) {
        renamedOnce += exists(tree.path("p_g_" + std::to_string(i) + "_.txt"));
        EXPECT_FALSE(exists(tree.path("p_p_g_" + std::to_string(i) + "_.txt"))) << i;
    }
    EXPECT_EQ(renamedOnce, kFiles);
    EXPECT_TRUE(exists(other));
    EXPECT_TRUE(dialogPrompts.empty()) << "the folder dialog opened";
    EXPECT_EQ(filesDialogs, 0) << "the files dialog opened";
    EXPECT_EQ(window->fileList().rowCount(), 0);
    EXPECT_TRUE(modeButton(RenameMode::AddPrefix)->isChecked());
    EXPECT_EQ(window->renameSettings().mode, RenameMode::AddPrefix);
    EXPECT_EQ(edit("PrimaryEdit")->text(), QStringLiteral("p_"));
    EXPECT_EQ(edit("FolderEdit")->text(), folder);
    EXPECT_TRUE(edit("PrimaryEdit")->isVisible());
    EXPECT_FALSE(secondaryEdit()->isVisible());

    // Once the batch is through, each door opens again.
    edit("PrimaryEdit")->setText(QStringLiteral("q_"));
    EXPECT_EQ(edit("PrimaryEdit")->text(), QStringLiteral("q_"));
    modeButton(RenameMode::AddSuffix)->click();
    EXPECT_EQ(window->renameSettings().mode, RenameMode::AddSuffix);
    window->browseFolder();
    EXPECT_EQ(dialogPrompts.size(), 1u);
}

// While the batch runs, the rows it has not reached show what was predicted before the click,
// each its own (the list lost its first rows meanwhile), and nothing is looked at for them: a
// file put at a row's new path during the batch changes no cell until the batch is through.
TEST_F(WatchedBatchTest, RowsNotReachedShowThePredictionMadeBeforeTheClick) {
    // Enough rows that the batch is far from through at its first paint, 50 ms in.
    constexpr int kFiles = 20000;
    for (int i = 0; i < kFiles; ++i) tree.file("s_" + std::to_string(i) + "_.txt");
    prefixAll(QStringLiteral("p_"));
    window->preview().finish();
    const FileList& list = window->fileList();
    std::map<std::string, QString> before;
    for (int row = 0; row < list.rowCount(); ++row) {
        before[list.cellText(row, FileList::kPathColumn).bytes()] =
            list.index(row, FileList::kNewNameColumn).data().toString();
    }
    bool duringTheBatch = false;
    int shown = 0;
    QTimer::singleShot(0, window.get(), [&] {
        duringTheBatch = WatchedRun::running();
        const int last = list.rowCount() - 1;
        ASSERT_GT(last, 0);
        const std::string path = list.cellText(last, FileList::kPathColumn).bytes();
        const std::size_t slash = path.rfind('/');
        TempFolder::writeFile(path.substr(0, slash + 1) + "p_" + path.substr(slash + 1),
                              "in the way");
        for (const int row : {0, last / 2, last}) {
            const std::string at = list.cellText(row, FileList::kPathColumn).bytes();
            EXPECT_EQ(list.index(row, FileList::kNewNameColumn).data().toString(), before[at])
                << at;
            ++shown;
        }
    });
    click(button("RenameButton"));
    QApplication::processEvents();

    ASSERT_TRUE(duringTheBatch) << "the batch ended before its first paint";
    EXPECT_EQ(shown, 3);
    // The row the file came in the way of is kept, and says so once the batch is through.
    ASSERT_EQ(list.rowCount(), 1);
    window->preview().finish();
    EXPECT_NE(list.index(0, FileList::kNewNameColumn).data().toString(),
              before[list.cellText(0, FileList::kPathColumn).bytes()]);
}

// A screen reader's press clicks 100 ms after it comes (QAbstractButton::animateClick): a press
// during the batch is dropped also when the batch is through before its click, as a click
// during the batch is. Presses after the batch act as ever.
TEST_F(WatchedBatchTest, APressDuringTheBatchIsDroppedAlsoWhenItsClickComesAfter) {
    RenameLogGuard log;
    // k_7.txt cannot take k_7x.txt, which the next row frees: a second batch would rename it.
    dropPaths({tree.file("k_7.txt", "k"), tree.file("k_7x.txt", "kx")});
    clickMode(RenameMode::AddSuffix);
    typeInto(edit("PrimaryEdit"), QStringLiteral("x"));
    const auto press = [](QWidget* button) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    bool duringTheBatch = false;
    // The batch is two rows: it lets events through only once, as it ends.
    QTimer::singleShot(0, window.get(), [&] {
        duringTheBatch = WatchedRun::running();
        for (const char* role : {"RenameButton", "FindButton", "BrowseButton"}) {
            press(button(role));
        }
    });
    click(button("RenameButton"));
    ASSERT_TRUE(duringTheBatch);
    EXPECT_FALSE(WatchedRun::running());
    QTest::qWait(400);

    EXPECT_EQ(records(log), 2) << "one batch";
    EXPECT_EQ(TempFolder::readFile(tree.path("k_7.txt")), "k");
    EXPECT_EQ(rows(), (Rows{{"k_7.txt", tree.path("k_7.txt")}})) << "no search";
    EXPECT_TRUE(dialogPrompts.empty()) << "no folder dialog";

    press(button("RenameButton"));
    QTest::qWait(400);
    EXPECT_EQ(records(log), 3);
    EXPECT_EQ(TempFolder::readFile(tree.path("k_7x.txt")), "k");
    press(button("BrowseButton"));
    QTest::qWait(400);
    EXPECT_EQ(dialogPrompts.size(), 1u);
}

// What stands at the new path when Ctrl+Z comes; the batch's file may be elsewhere.
struct AtNewPath {
    const char* what;
    void (*change)(const TempFolder& tree, const std::string& moved, const std::string& old);
};

TEST_F(WatchedBatchTest, CtrlZMovesOnlyTheEntryTheBatchMoved) {
    const AtNewPath cases[] = {
        {"another file, the batch's moved away",
         [](const TempFolder& tree, const std::string& moved, const std::string&) {
             std::rename(moved.c_str(), tree.path("away.txt").c_str());
             tree.file("p_q_7.txt", "other");
         }},
        {"a folder, the batch's moved away",
         [](const TempFolder& tree, const std::string& moved, const std::string&) {
             std::rename(moved.c_str(), tree.path("away.txt").c_str());
             mkdir(moved.c_str(), 0755);
         }},
        {"nothing, the file renamed back by hand",
         [](const TempFolder&, const std::string& moved, const std::string& old) {
             std::rename(moved.c_str(), old.c_str());
         }},
        {"another file renamed there by hand, the batch's renamed back",
         [](const TempFolder& tree, const std::string& moved, const std::string& old) {
             std::rename(moved.c_str(), old.c_str());
             tree.file("mine.txt", "other");
             std::rename(tree.path("mine.txt").c_str(), moved.c_str());
         }},
    };
    for (const AtNewPath& c : cases) {
        RenameLogGuard log;
        TempFolder folder;
        const std::string old = folder.file("q_7.txt", "q");
        const std::string moved = folder.path("p_q_7.txt");
        find(folder.root());
        clickMode(RenameMode::AddPrefix);
        edit("PrimaryEdit")->clear();
        typeInto(edit("PrimaryEdit"), QStringLiteral("p_"));
        click(button("RenameButton"));
        ASSERT_TRUE(exists(moved)) << c.what;
        struct stat before = {};
        c.change(folder, moved, old);
        const bool something = lstat(moved.c_str(), &before) == 0;
        const int recordsBefore = records(log);

        window->undoLastBatch();

        struct stat after = {};
        EXPECT_EQ(lstat(moved.c_str(), &after) == 0, something) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": the entry at the new path stays";
        EXPECT_EQ(records(log), recordsBefore) << c.what << ": nothing was attempted";
        ASSERT_EQ(window->fileList().rowCount(), 1) << c.what;
        EXPECT_EQ(window->fileList().rowNote(0),
                  QStringLiteral("新路径处已不是改名时的那个文件，未撤销"))
            << c.what;
    }
}

TEST(FailureTextTest, EveryOsReasonIsInChinese) {
    for (int error = 1; error < 134; ++error) {
        RenameResult result;
        result.failure = RenameFailure::Other;
        result.osError = error;
        const QString text = failureText(result);
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << error << " " << text.toStdString();
    }
    RenameResult busy;
    busy.failure = RenameFailure::Other;
    busy.osError = EBUSY;
    EXPECT_EQ(failureText(busy), QStringLiteral("文件或文件夹正被使用"));
}

TEST_F(WatchedBatchTest, TheListKeepsTheCurrentRowInViewForEveryNavigationKey) {
    FileListView* view = child<FileListView>("FileListView");
    for (int i = 0; i < 500; ++i) {
        window->fileList().appendRow(FileRow{ByteText("f.txt"), ByteText("/d/f.txt")});
    }
    view->setFocus();
    QApplication::processEvents();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;  // -1: anywhere, as long as it moved and is in view
    };
    const Step steps[] = {
        {Qt::Key_End, Qt::NoModifier, 499},      {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_End, Qt::ControlModifier, 499}, {Qt::Key_PageUp, Qt::NoModifier, -1},
        {Qt::Key_Home, Qt::ControlModifier, 0},  {Qt::Key_PageDown, Qt::NoModifier, -1},
        {Qt::Key_PageDown, Qt::NoModifier, -1},  {Qt::Key_Down, Qt::NoModifier, -1},
        {Qt::Key_Up, Qt::NoModifier, -1},
    };
    for (int pass = 0; pass < 2; ++pass) {
        // Arrows one row past the bottom, then past the top, of what is on screen.
        const int shown = view->viewport()->height() / view->rowHeight();
        for (int i = 0; i < shown + 2; ++i) QTest::keyClick(view, Qt::Key_Down);
        for (int i = 0; i < shown + 2; ++i) QTest::keyClick(view, Qt::Key_Up);
        for (const Step& step : steps) {
            const int before = view->currentIndex().row();
            QTest::keyClick(view, step.key, step.modifiers);
            const QModelIndex current = view->currentIndex();
            ASSERT_TRUE(current.isValid());
            if (step.row >= 0) {
                EXPECT_EQ(current.row(), step.row);
            } else {
                EXPECT_NE(current.row(), before);
            }
            const QRect rect = view->visualRect(current);
            EXPECT_TRUE(view->viewport()->rect().contains(rect))
                << "row " << current.row() << " at " << rect.y() << " after key " << step.key;
        }
    }
}

}  // namespace
