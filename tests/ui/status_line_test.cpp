// HintLabel tells the outcome of every piece of work, in a sentence the screen reader hears as
// it is (the label's accessible name), and never keeps one from before.
#include "ui/status_line.h"

#include <QAccessible>
#include <QTest>

#include "work_list_fixture.h"

namespace {

class StatusLineTest : public WorkListTest {
protected:
    RenameLogGuard log;

    QString shown() const { return label("HintLabel")->text(); }
    QString heard() const {
        return QAccessible::queryAccessibleInterface(label("HintLabel"))->text(QAccessible::Name);
    }
    void undoKey() { QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier); }
    void redoKey() {
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    static QString line(const char* utf8) { return QString::fromUtf8(utf8); }
};

// From a Find to a redo, each step replaces the sentence, and the screen reader's is the same.
TEST_F(StatusLineTest, EveryOutcomeIsToldInTheHintAndHeardTheSame) {
    for (const char* name : {"ka-1.txt", "kb-1.txt", "kc-1.txt", "kc.txt", "other.txt"}) {
        tree.file(name, "x");
    }
    find(tree.root(), QStringLiteral("-"));
    EXPECT_EQ(shown(), line("找到 3 个文件"));
    EXPECT_EQ(heard(), shown());

    clickMode(RenameMode::SplitKeepFront);
    typeInto(edit("PrimaryEdit"), QStringLiteral("-"));
    click(button("RenameButton"));
    EXPECT_EQ(shown(), line("已改名 2 个，未改名 1 个，Ctrl+Z 撤销"));
    EXPECT_EQ(heard(), shown());

    undoKey();
    EXPECT_EQ(shown(), line("已撤销 2 个，未撤销 0 个，Ctrl+Shift+Z 重做"));
    EXPECT_EQ(heard(), shown());

    // The redo does the two renames again, and lists the row the batch kept.
    redoKey();
    EXPECT_EQ(shown(), line("已改名 2 个，未改名 1 个，Ctrl+Z 撤销"));
    EXPECT_EQ(heard(), shown());
    redoKey();
    EXPECT_EQ(shown(), line("没有可重做的改名"));

    // Rows taken out of the list leave no count of a Find standing: the line says what is left.
    find(tree.root(), QStringLiteral("k"));
    EXPECT_EQ(shown(), line("找到 4 个文件"));
    window->fileList().removeRow(0);
    QApplication::processEvents();
    EXPECT_EQ(shown(), line("列表中有 3 个文件"));
    EXPECT_EQ(heard(), shown());
}

// A Find that finds nothing says where it looked and for what; a batch that renamed nothing
// names no key, as there is nothing to take back.
TEST_F(StatusLineTest, NothingFoundSaysWhereItLookedAndANoOpBatchNamesNoKey) {
    tree.file("plain.txt", "x");
    find(tree.root(), QStringLiteral("zz"));
    const QString folder = QString::fromUtf8(tree.root().c_str());
    EXPECT_EQ(label("HintLabel")->toolTip(),
              line("“") + folder + line("”中没有找到名字含“zz”的文件"));
    EXPECT_EQ(heard(), label("HintLabel")->toolTip());

    find(tree.root());
    EXPECT_EQ(shown(), line("找到 1 个文件"));
    clickMode(RenameMode::SplitKeepFront);
    typeInto(edit("PrimaryEdit"), QStringLiteral("-"));
    click(button("RenameButton"));
    EXPECT_EQ(shown(), line("已改名 0 个，未改名 1 个"));
}

// A drop lists rows outside any Find: the line counts them instead of keeping the last outcome.
TEST_F(StatusLineTest, ADropIsCountedOnceItsRowsAreListed) {
    tree.file("a.txt", "x");
    tree.file("b.txt", "x");
    find(tree.root(), QStringLiteral("zz"));
    dropPaths({tree.path("a.txt"), tree.path("b.txt")});
    QApplication::processEvents();
    EXPECT_EQ(shown(), line("列表中有 2 个文件"));
}

// A sentence longer than the fixed label is drawn smaller, and shortened only past the smallest
// size; the label's tooltip and what is heard keep it whole.
TEST_F(StatusLineTest, ALongSentenceIsDrawnSmallerThenShortenedButHeardWhole) {
    const QString longFolder = QString(60, QLatin1Char('d'));
    tree.file("a.txt", "x");
    find(tree.root() + "/" + longFolder.toStdString(), QStringLiteral("zz"));
    QLabel* hint = label("HintLabel");
    EXPECT_TRUE(heard().contains(longFolder));
    EXPECT_EQ(hint->toolTip(), heard());
    EXPECT_NE(shown(), heard());
    EXPECT_TRUE(shown().contains(QChar(0x2026))) << shown().toStdString();
    EXPECT_LE(hint->sizeHint().width(), hint->width());

    find(tree.root());
    EXPECT_EQ(hint->font().pixelSize(), StatusLine::kLargestPixels);
    EXPECT_EQ(shown(), heard());
}

}  // namespace
