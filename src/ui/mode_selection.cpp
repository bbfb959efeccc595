/*
 * Handles choosing a rename mode and reading the settings back. selectMode sets the captions and
 * which fields show, then empties both fields. updateRenameButton enables renaming only while the
 * primary field has text and no scan runs. renameSettings takes the mode from the checked button
 * and the two texts, converted to GB18030 bytes.
 */
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

#include "platform/code_page.h"
#include "ui/edit_text.h"
#include "ui/input_mode_edit.h"
#include "ui/main_window.h"
#include "ui/run_gate.h"

namespace {

QString primaryCaption(RenameMode mode) {
    switch (mode) {
        case RenameMode::ReplaceText:
            return MainWindow::tr("欲搜索的文字：");
        case RenameMode::SplitKeepFront:
        case RenameMode::SplitKeepBack:
            return MainWindow::tr("被分割的关键字：");
        case RenameMode::KeywordWithFront:
        case RenameMode::KeywordWithBack:
            return MainWindow::tr("以分割的关键字：");
        default:
            return MainWindow::tr("欲增加的文字：");
    }
}

// These three modes take a second text; every other mode shows only the primary field.
bool usesSecondText(RenameMode mode) {
    return mode == RenameMode::ReplaceText || mode == RenameMode::InsertFromFront ||
           mode == RenameMode::InsertFromBack;
}

}  // namespace

void MainWindow::selectMode(RenameMode mode) {
    // Choosing is also refused while the gate bars it: the captions and fields then stay as they
    // were.
    if (mode == RenameMode::NoMode) return;
    if (!gate_->allows(UserAction::ChooseMode)) return;
    const bool second = usesSecondText(mode);
    primaryLabel_->setText(primaryCaption(mode));
    if (second) {
        secondaryLabel_->setText(mode == RenameMode::ReplaceText ? tr("欲修改的文字：")
                                                                 : tr("增加文字的位置："));
    }
    primaryLabel_->show();
    primaryEdit_->show();
    if (second) {
        secondaryLabel_->show();
    } else {
        secondaryLabel_->hide();
        secondaryEdit_->hide();
    }
    // Emptying the field raises its text-changed event, which disables RenameButton.
    writeEditText(primaryEdit_, QString());
    writeEditText(secondaryEdit_, QString());
    // The secondary field is shown only once both fields are empty, and its input mode is set
    // after that: free text for replacing, whole numbers for a position.
    if (second) {
        secondaryEdit_->show();
        secondaryEdit_->setInputMode(mode == RenameMode::ReplaceText ? InputMode::FreeText
                                                                     : InputMode::IntegerOnly);
    }
}

void MainWindow::updateRenameButton() {
    // Renaming waits for a running scan: its list is not whole yet.
    renameButton_->setEnabled(!primaryEdit_->text().isEmpty() && !scanRunning());
}

RenameSettings MainWindow::renameSettings() const {
    RenameSettings settings;
    // The buttons are asked in the order of the modes; the first checked one decides.
    for (int id = static_cast<int>(RenameMode::AddPrefix);
         id <= static_cast<int>(RenameMode::InsertFromBack); ++id) {
        // Only ids from AddPrefix through InsertFromBack are asked. When none of them is checked,
        // settings.mode keeps the value RenameSettings starts with.
        if (modeButtons_->button(id)->isChecked()) {
            settings.mode = static_cast<RenameMode>(id);
            break;
        }
    }
    settings.primaryText = qStringToGb18030(primaryEdit_->text()).value;
    // settledText is read rather than text, so the position counts as it stands once its field is
    // left.
    settings.secondaryText = qStringToGb18030(secondaryEdit_->settledText()).value;
    return settings;
}
