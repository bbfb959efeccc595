/*
 * Drives the window's position field through real key, menu and activation events and checks its
 * text and focus afterwards. Each test first picks a rename mode with clickMode, then works on the
 * field that secondaryEdit returns, with click, typeInto and edit coming from the WindowTest
 * fixture. The Key table and press send keys with the text the platform would attach, so the
 * field's filter sees what a user's keyboard gives it. The later tests show a field that can hold
 * raw text such as "007" or "12ab" while it has focus, and tidies it only when the focus moves to
 * another control inside the window.
 */
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

#include "window_fixture.h"

namespace {

// A key as the X11 platform delivers it: Delete carries the text 0x7F, Backspace 0x08, and
// the cursor keys and Insert carry none.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

const Key kDelete{Qt::Key_Delete, Qt::NoModifier, "\x7f"};
const Key kShiftDelete{Qt::Key_Delete, Qt::ShiftModifier, "\x7f"};
const Key kCtrlDelete{Qt::Key_Delete, Qt::ControlModifier, "\x7f"};
const Key kKeypadDelete{Qt::Key_Delete, Qt::KeypadModifier, "\x7f"};
const Key kBackspace{Qt::Key_Backspace, Qt::NoModifier, "\b"};
const Key kCtrlBackspace{Qt::Key_Backspace, Qt::ControlModifier, "\b"};
const Key kHome{Qt::Key_Home, Qt::NoModifier, ""};
const Key kEnd{Qt::Key_End, Qt::NoModifier, ""};
const Key kLeft{Qt::Key_Left, Qt::NoModifier, ""};
const Key kKeypadHome{Qt::Key_Home, Qt::KeypadModifier, ""};
const Key kInsert{Qt::Key_Insert, Qt::NoModifier, ""};
const Key kShiftInsert{Qt::Key_Insert, Qt::ShiftModifier, ""};
const Key kNine{Qt::Key_9, Qt::NoModifier, "9"};
const Key kKeypadFive{Qt::Key_5, Qt::KeypadModifier, "5"};

struct Editing {
    const char* name;
    int cursor;          // where the cursor stands before the keys
    int selectionStart;  // -1: nothing selected
    int selectionLength;
    std::vector<Key> keys;
    const char* left;  // the text afterwards, from "12345"
};

// A Click is a press followed by a release, so each table entry counts as one keystroke.
void press(QWidget* field, const Key& key) {
    QTest::sendKeyEvent(QTest::Click, field, key.key, QString::fromLatin1(key.text), key.modifiers);
}

// The editing keys work the same in the integer-only field as in a free-text one: only typed
// characters are filtered.
TEST_F(WindowTest, EditingKeysEditThePositionFieldInBothInputModes) {
    // Every case starts from "12345". For example, "Delete of a selection" selects two characters
    // from index 1, removing "23" and leaving "145". "Shift+Insert pastes" puts the clipboard's
    // "7" at cursor 5, giving "123457".
    const Editing cases[] = {
        {"Delete", 1, -1, 0, {kDelete}, "1345"},
        {"Delete at the end", 5, -1, 0, {kDelete}, "12345"},
        {"Delete of a selection", 0, 1, 2, {kDelete}, "145"},
        {"Shift+Delete cuts", 0, 1, 2, {kShiftDelete}, "145"},
        {"Ctrl+Delete", 0, -1, 0, {kCtrlDelete}, ""},
        {"keypad Delete", 0, -1, 0, {kKeypadDelete}, "2345"},
        {"Backspace", 2, -1, 0, {kBackspace}, "1345"},
        {"Ctrl+Backspace", 5, -1, 0, {kCtrlBackspace}, ""},
        {"Home", 3, -1, 0, {kHome, kNine}, "912345"},
        {"keypad Home", 3, -1, 0, {kKeypadHome, kNine}, "912345"},
        {"End", 0, -1, 0, {kEnd, kNine}, "123459"},
        {"Left then Delete", 5, -1, 0, {kLeft, kDelete}, "1234"},
        {"Insert does not overwrite", 0, -1, 0, {kInsert, kNine}, "912345"},
        {"Shift+Insert pastes", 5, -1, 0, {kShiftInsert}, "123457"},
        {"keypad digit", 5, -1, 0, {kKeypadFive}, "123455"},
    };
    // The field is fetched after the mode is clicked and is clicked once, so it has focus for
    // every case in that mode.
    for (const RenameMode mode : {RenameMode::InsertFromFront, RenameMode::ReplaceText}) {
        clickMode(mode);
        InputModeEdit* field = secondaryEdit();
        click(field);
        for (const Editing& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (mode == RenameMode::ReplaceText ? ", free text" : ", integers"));
            // The clipboard is reset on every case because "Shift+Delete cuts" fills it with "23".
            // Without the reset, the later Shift+Insert case would paste "23" instead of "7".
            QGuiApplication::clipboard()->setText(QStringLiteral("7"));
            field->setText(QStringLiteral("12345"));
            field->setCursorPosition(c.cursor);
            if (c.selectionStart >= 0) field->setSelection(c.selectionStart, c.selectionLength);
            for (const Key& key : c.keys) press(field, key);
            EXPECT_EQ(field->text(), QString::fromLatin1(c.left));
            // None of these keys may move the focus out of the field.
            EXPECT_TRUE(field->hasFocus());
        }
    }
}

TEST_F(WindowTest, TheIntegerFieldDropsTypedSignsAndPointsFromTheKeypadToo) {
    clickMode(RenameMode::InsertFromFront);
    click(secondaryEdit());
    // Keypad plus, point, minus and 5 together leave "-5", so of the three symbols only the minus
    // is kept.
    for (const Key& key :
         {Key{Qt::Key_Plus, Qt::KeypadModifier, "+"}, Key{Qt::Key_Period, Qt::KeypadModifier, "."},
          Key{Qt::Key_Minus, Qt::KeypadModifier, "-"}, kKeypadFive}) {
        press(secondaryEdit(), key);
    }
    EXPECT_EQ(secondaryEdit()->text(), QStringLiteral("-5"));
}

// The field's own context menu, opened where the user right-clicks, and its Paste item clicked.
void pasteFromContextMenu(QLineEdit* field) {
    // The event carries both the local point and its global counterpart, as a real right-click
    // would, so the menu opens where the user clicked.
    const QPoint inside = field->rect().center();
    QContextMenuEvent open(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    QApplication::sendEvent(field, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu opened";
    // The item that names the paste shortcut, in whatever language the menu speaks.
    const QString pasteKeys =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // Menu items are matched by the shortcut text at their end, not by their label. If several
        // items match, the last one is used.
        if (action->text().endsWith(pasteKeys)) paste = action;
    }
    ASSERT_NE(paste, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    // Clicking an item must also close the popup; a menu that stays open would swallow the next
    // test's input.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stayed open";
}

TEST_F(WindowTest, APasteFromTheContextMenuActsLikeCtrlV) {
    struct MenuPaste {
        const char* typed;
        const char* clipboard;
        const char* pasted;  // right after the paste, the focus still in the field
        const char* left;    // after the focus moved to another control
    };
    // The "pasted" column keeps the raw result and the "left" column the tidied one. "007" plus
    // "5" stays "0075" until focus leaves, then becomes "75". "1" plus "2ab" pastes as "12ab" and
    // becomes "12".
    for (const MenuPaste& c : {MenuPaste{"-", "5", "-5", "-5"}, MenuPaste{"007", "5", "0075", "75"},
                               MenuPaste{"1", "2ab", "12ab", "12"}}) {
        SCOPED_TRACE(c.typed);
        clickMode(RenameMode::InsertFromFront);
        typeInto(secondaryEdit(), QString::fromLatin1(c.typed));
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        pasteFromContextMenu(secondaryEdit());
        EXPECT_EQ(secondaryEdit()->text(), QString::fromLatin1(c.pasted));
        EXPECT_TRUE(secondaryEdit()->hasFocus());
        // The tidying is triggered by moving focus to another control.
        click(edit("PrimaryEdit"));
        EXPECT_EQ(secondaryEdit()->text(), QString::fromLatin1(c.left));
    }
}

// Another window of the desktop takes the keyboard for a while.
class OtherWindowTest : public WindowTest {
protected:
    // `other` has no parent, so it is a separate top-level window that can take activation away
    // from the main window.
    void SetUp() override {
        WindowTest::SetUp();
        other.setWindowTitle(QStringLiteral("another program"));
        other.resize(200, 50);
    }
    void switchAway() {
        other.show();
        other.activateWindow();
        // The test waits for real activation so that the focus changes have settled before the
        // field is checked.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    void switchBack() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QLineEdit other;
};

TEST_F(OtherWindowTest, TheFieldIsNotLeftWhileTheWindowIsInactive) {
    clickMode(RenameMode::InsertFromFront);
    typeInto(secondaryEdit(), QStringLiteral("-"));
    switchAway();
    // Losing activation to another window does not count as leaving the field, so the lone "-" is
    // kept.
    EXPECT_EQ(secondaryEdit()->text(), QStringLiteral("-"));
    switchBack();
    EXPECT_TRUE(secondaryEdit()->hasFocus());
    EXPECT_EQ(secondaryEdit()->text(), QStringLiteral("-"));
    QTest::keyClicks(secondaryEdit(), QStringLiteral("5"));
    EXPECT_EQ(secondaryEdit()->text(), QStringLiteral("-5"));
    // Leaving for another control afterwards still normalises.
    QTest::keyClicks(secondaryEdit(), QStringLiteral("x0"));
    // Typing "x0" after "-5" leaves "-50" once focus moves, with the "x" gone.
    click(edit("MarkEdit"));
    EXPECT_EQ(secondaryEdit()->text(), QStringLiteral("-50"));
}

TEST_F(OtherWindowTest, TheFieldIsLeftWhenTheWindowComesBackWithTheFocusElsewhere) {
    clickMode(RenameMode::InsertFromFront);
    typeInto(secondaryEdit(), QStringLiteral("007"));
    switchAway();
    EXPECT_EQ(secondaryEdit()->text(), QStringLiteral("007"));
    // The focus is moved while the window is inactive. On return the field no longer has focus, so
    // "007" is tidied to "7".
    edit("PrimaryEdit")->setFocus(Qt::OtherFocusReason);
    switchBack();
    EXPECT_TRUE(edit("PrimaryEdit")->hasFocus());
    EXPECT_EQ(secondaryEdit()->text(), QStringLiteral("7"));
}

}  // namespace
