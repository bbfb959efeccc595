// Events that reach the window while a folder scan lets them through: the list always holds
// one scan's rows or one drop's, and nothing is renamed until the scan has ended.
#include <QMouseEvent>
#include <functional>

#include "work_list_fixture.h"

namespace {

class ScanEventsTest : public WorkListTest {
protected:
    void SetUp() override {
        WorkListTest::SetUp();
        for (const char* name : {"a1.txt", "a2.txt", "a3.log"}) first.file(name, name);
        first.folder("sub");
        first.file("sub/a4.txt", "a4");
        for (const char* name : {"b1.txt", "b2.log"}) second.file(name, name);
    }

    // Runs the step inside the scan that the next click on FindButton starts: the scan lets
    // posted events through at its first file name.
    void duringScan(std::function<void()> step) {
        QMetaObject::invokeMethod(
            window.get(),
            [this, step = std::move(step)] {
                ranInsideScan = window->scanRunning();
                step();
            },
            Qt::QueuedConnection);
    }
    void startFind(const std::string& folder, const QString& mark = QString()) {
        edit("FolderEdit")->setText(QString::fromStdString(folder));
        edit("MarkEdit")->setText(mark);
        click(button("FindButton"));
    }
    // The rows a scan of the folder lists on its own, in the file system's order.
    Rows rowsOf(const TempFolder& folder, const std::string& mark) const {
        Rows expected;
        for (const std::string& name : readdirNames(folder.root(), false)) {
            if (name.find(mark) != std::string::npos) expected.emplace_back(name, folder.path(name));
        }
        if (&folder == &first && std::string("a4.txt").find(mark) != std::string::npos) {
            expected.emplace_back("a4.txt", first.path("sub/a4.txt"));
        }
        return expected;
    }
    // A mouse click that waits in the queue, as one made while the program was busy.
    static void postClick(QWidget* widget) {
        const QPointF centre = QRectF(widget->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                widget, new QMouseEvent(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                                        type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                         : Qt::NoButton,
                                        Qt::NoModifier));
        }
    }
    void expectFilesUntouched() const {
        for (const TempFolder* folder : {&first, &second}) {
            for (const std::string& name : readdirNames(folder->root(), false)) {
                EXPECT_EQ(name.rfind("x_", 0), std::string::npos) << name << " was renamed";
            }
        }
        EXPECT_TRUE(exists(first.path("sub/a4.txt")));
    }

    TempFolder first;
    TempFolder second;
    bool ranInsideScan = false;
};

TEST_F(ScanEventsTest, FindDuringAScanStartsOneNewScanFromTheFieldsAsTheyAreThen) {
    struct Case {
        const char* what;
        int clicks;
    };
    for (const Case& c : {Case{"one click", 1}, Case{"many clicks", 500}}) {
        SCOPED_TRACE(c.what);
        duringScan([&] {
            edit("FolderEdit")->setText(QString::fromStdString(second.root()));
            edit("MarkEdit")->setText(QStringLiteral("txt"));
            for (int i = 0; i < c.clicks; ++i) click(button("FindButton"));
        });
        startFind(first.root());
        EXPECT_TRUE(ranInsideScan);
        EXPECT_FALSE(window->scanRunning());
        EXPECT_EQ(rows(), rowsOf(second, "txt")) << "only the second scan's rows";
    }
}

TEST_F(ScanEventsTest, ClicksQueuedWhileBusyMakeOneScanWithoutNesting) {
    // Each queued click once nested a whole scan inside the one before it, until the stack ran
    // out; now they all end in one new scan.
    for (int i = 0; i < 3000; ++i) postClick(button("FindButton"));
    startFind(first.root(), QStringLiteral("a"));
    EXPECT_FALSE(window->scanRunning());
    EXPECT_EQ(rows(), rowsOf(first, "a"));
}

TEST_F(ScanEventsTest, ADropDuringAScanStopsItAndTheListHoldsTheDropOnly) {
    const std::string dropped = second.path("b1.txt");
    duringScan([&] { dropPaths({dropped}); });
    startFind(first.root());
    EXPECT_TRUE(ranInsideScan);
    EXPECT_EQ(rows(), (Rows{{"b1.txt", dropped}}));
    EXPECT_EQ(edit("FolderEdit")->text().toStdString(), dropped);
}

TEST_F(ScanEventsTest, FindAfterADropInTheSameScanScansTheDroppedFolder) {
    duringScan([&] {
        dropPaths({second.root()});
        click(button("FindButton"));
    });
    startFind(first.root());
    EXPECT_EQ(rows(), rowsOf(second, ""));
}

TEST_F(ScanEventsTest, RenameIsRefusedWhileAScanRuns) {
    RenameLogGuard log;
    clickMode(RenameMode::AddPrefix);
    typeInto(edit("PrimaryEdit"), QStringLiteral("x_"));
    ASSERT_TRUE(button("RenameButton")->isEnabled());
    bool enabledDuringScan = true;
    duringScan([&] {
        QPushButton* rename = button("RenameButton");
        enabledDuringScan = rename->isEnabled();
        click(rename);
        rename->setFocus(Qt::TabFocusReason);
        QTest::keyClick(rename, Qt::Key_Space);
        // Typing must not enable it either.
        typeInto(edit("PrimaryEdit"), QStringLiteral("y"));
        enabledDuringScan = enabledDuringScan || rename->isEnabled();
        // The handler itself, as a click that reached it by another road would call it.
        window->runBatch();
    });
    // A click made while the program was busy, before the scan: it arrives inside the scan.
    postClick(button("RenameButton"));
    startFind(first.root(), QStringLiteral("a"));
    EXPECT_TRUE(ranInsideScan);
    EXPECT_FALSE(enabledDuringScan);
    EXPECT_EQ(rows(), rowsOf(first, "a"));
    expectFilesUntouched();
    EXPECT_FALSE(log.exists()) << "nothing was attempted";
    EXPECT_EQ(edit("PrimaryEdit")->text(), QStringLiteral("x_y"));
    EXPECT_TRUE(button("RenameButton")->isEnabled()) << "the usual rule once the scan has ended";
}

TEST_F(ScanEventsTest, AnEmptyPrimaryEditKeepsRenameDisabledAfterTheScan) {
    clickMode(RenameMode::AddPrefix);
    startFind(first.root());
    EXPECT_FALSE(button("RenameButton")->isEnabled());
}

TEST_F(ScanEventsTest, ModesAndFieldsStayLiveDuringAScan) {
    duringScan([&] {
        clickMode(RenameMode::InsertFromFront);
        typeInto(edit("PrimaryEdit"), QStringLiteral("+"));
        typeInto(secondaryEdit(), QStringLiteral("1a2"));
    });
    startFind(first.root());
    EXPECT_TRUE(modeButton(RenameMode::InsertFromFront)->isChecked());
    EXPECT_EQ(secondaryEdit()->text(), QStringLiteral("12"));
    EXPECT_EQ(rows(), rowsOf(first, ""));
}

TEST_F(ScanEventsTest, ClosingDuringARestartedScanEndsIt) {
    bool secondRanInsideScan = false;
    duringScan([&] {
        click(button("FindButton"));
        QMetaObject::invokeMethod(
            window.get(),
            [&] {
                secondRanInsideScan = window->scanRunning();
                window->close();
            },
            Qt::QueuedConnection);
    });
    startFind(first.root());
    EXPECT_TRUE(ranInsideScan);
    EXPECT_TRUE(secondRanInsideScan) << "the close reached the restarted scan";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->scanRunning());
    EXPECT_EQ(window->fileList().rowCount(), 0) << "the restarted scan stopped at its first pump";
}

}  // namespace
