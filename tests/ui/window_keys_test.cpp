// The keys people expect of the window: Enter in a search field runs the search, Shift+F10
// opens the list's menu; and no tooltip lies over RenameButton.
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QTimer>
#include <QToolTip>

#include "ui/file_list_view.h"
#include "work_list_fixture.h"

namespace {

class WindowKeysTest : public WorkListTest {};

TEST_F(WindowKeysTest, EnterInEitherSearchFieldRunsTheSearch) {
    tree.file("a-1.txt", "x");
    tree.file("b.txt", "x");
    for (const char* field : {"FolderEdit", "MarkEdit"}) {
        SCOPED_TRACE(field);
        window->fileList().clearList();
        edit("FolderEdit")->setText(QString::fromStdString(tree.root()));
        edit("MarkEdit")->setText(QStringLiteral("-"));
        edit(field)->setFocus();
        QTest::keyClick(edit(field), Qt::Key_Return);
        EXPECT_EQ(window->fileList().rowCount(), 1);
        window->fileList().clearList();
        QTest::keyClick(edit(field), Qt::Key_Enter);  // the keypad's
        EXPECT_EQ(window->fileList().rowCount(), 1);
    }
}

// Shift+F10 with the focus in the list opens the list's menu; in a field it stays the field's.
TEST_F(WindowKeysTest, ShiftF10OpensTheListsMenu) {
    tree.file("a.txt", "x");
    find(tree.root());
    auto* list = child<FileListView>("FileListView");
    list->setFocus();
    list->setCurrentIndex(window->fileList().index(0, 0));
    QStringList shown;
    // The menu runs its own loop: it is read and closed from inside it.
    QTimer::singleShot(0, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) shown << action->objectName();
            menu->close();
        }
    });
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("RemoveRowsAction"), QStringLiteral("AddFilesAction")}));
}

// A row's tooltip many lines tall, asked at the list's last row, would reach far below the
// list: it is placed where it leaves RenameButton free.
TEST_F(WindowKeysTest, ATallRowTooltipLeavesRenameButtonFree) {
    for (int i = 0; i < 6; ++i) tree.file("r" + std::to_string(i) + ".txt", "x");
    find(tree.root());
    QPushButton* rename = button("RenameButton");
    const QRect buttonRect(rename->mapToGlobal(QPoint(0, 0)), rename->size());
    auto* list = child<FileListView>("FileListView");
    QWidget* area = list->viewport();
    // Over the button's column, at the list's bottom: Qt shows a tip just below the pointer.
    const QPoint at(area->mapFromGlobal(buttonRect.topLeft()).x() + 10, area->height() - 4);
    QString tall;
    for (int i = 0; i < 20; ++i) tall += QStringLiteral("line %1 of a long preview\n").arg(i);
    QToolTip::showText(area->mapToGlobal(at), tall.trimmed(), area);
    QApplication::processEvents();
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("qtooltip_label") && widget->isVisible()) {
            tip = widget;
        }
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_GT(tip->height(), 100);
    EXPECT_FALSE(tip->geometry().intersects(buttonRect))
        << tip->geometry().y() << "+" << tip->height() << " over " << buttonRect.y();
    QToolTip::hideText();
}

}  // namespace
