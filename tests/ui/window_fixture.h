/*
 * Each test gets a shown, active main window whose rename history is emptied first. A model
 * checker watches the window's file list for the whole test. The folder dialog is replaced by a
 * lambda that records each call and returns dialogAnswer. Helpers find controls by object name,
 * click and type the way a user would, and read the list back as byte pairs. TearDown destroys the
 * checker before the window, because the model it watches is reached through the window.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/rename_rules.h"
#include "filelist/file_list.h"
#include "ui/input_mode_edit.h"
#include "ui/main_window.h"

using Rows = std::vector<std::pair<std::string, std::string>>;

// A shown, active main window whose folder dialog answers what the test says, and whose work
// list is watched by Qt's model checker throughout.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The history is emptied before the window is made, so no test starts with a history file
        // left by an earlier one.
        clearHistory();
        window = std::make_unique<MainWindow>();
        // In Fatal mode, any breach of Qt's model rules aborts the test at the signal that broke
        // them.
        modelTester = std::make_unique<QAbstractItemModelTester>(
            &window->fileList(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // dialogAnswer is read at each call, so a test may set it after SetUp. Until then it is an
        // empty QString.
        window->showFolderDialog = [this](QWidget* parent, const QString& prompt) {
            dialogParents.push_back(parent);
            dialogPrompts.push_back(prompt);
            return dialogAnswer;
        };
        window->show();
        window->activateWindow();
        // SetUp stops here if the window never becomes active, since focus and key tests need an
        // active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // The checker goes first because it still watches the window's model.
        modelTester.reset();
        window.reset();
    }

    // The rename history (in this test program's own state folder) emptied.
    static void clearHistory() {
        const QByteArray state = qgetenv("XDG_STATE_HOME");
        // An ASSERT in a void helper leaves only this helper, but it still marks the test as
        // failed.
        ASSERT_FALSE(state.isEmpty());
        const std::string file = state.toStdString() + "/vantorel/rename-history.sqlite3";
        // This removes the database together with its write-ahead log and shared-memory files.
        // unlink on a file that is absent simply fails, and that is ignored.
        for (const char* end : {"", "-wal", "-shm"}) unlink((file + end).c_str());
    }

    template <typename Widget>
    Widget* child(const char* role) const {
        // findChild searches the whole tree of children. EXPECT rather than ASSERT lets the test
        // go on with nullptr, with the role printed.
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(role));
        EXPECT_NE(widget, nullptr) << role;
        return widget;
    }
    QLineEdit* edit(const char* role) const { return child<QLineEdit>(role); }
    QLabel* label(const char* role) const { return child<QLabel>(role); }
    QPushButton* button(const char* role) const { return child<QPushButton>(role); }
    InputModeEdit* secondaryEdit() const { return child<InputModeEdit>("SecondaryEdit"); }
    QRadioButton* modeButton(RenameMode mode) const {
        // Mode value 3, for example, gives the role "ModeButton3".
        const std::string role = "ModeButton" + std::to_string(static_cast<int>(mode));
        return child<QRadioButton>(role.c_str());
    }

    // A mouse click on the round mark of a mode button, where the user clicks.
    void clickMode(RenameMode mode) const {
        QRadioButton* radio = modeButton(mode);
        QStyleOptionButton option;
        option.initFrom(radio);
        // The click lands on the centre of the indicator as the button's style lays it out, not on
        // the widget's centre.
        const QRect mark =
            radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, mark.center());
    }
    // Clicks into a field, which takes the focus as for the user, and types.
    static void typeInto(QLineEdit* field, const QString& text) {
        // The click gives the field focus first, which behaviour tied to focus depends on.
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, text);
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    Rows rows() const {
        Rows rows;
        const FileList& list = window->fileList();
        // Each pair holds columns 0 and 1 as raw bytes, in row order.
        for (int32_t row = 0; row < list.rowCount(); ++row) {
            rows.emplace_back(list.cellText(row, 0).bytes(), list.cellText(row, 1).bytes());
        }
        return rows;
    }

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    QString dialogAnswer;
    // One entry is added per dialog call, in call order, alongside the matching prompt.
    std::vector<QWidget*> dialogParents;
    std::vector<QString> dialogPrompts;
};

// gtest uses this overload to show QString values as quoted text in failed expectations.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
