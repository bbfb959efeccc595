#include "ui/run_gate.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTimer>

#include "ui/watched_run.h"

RunGate::RunGate(std::initializer_list<QLineEdit*> fields, QButtonGroup& modeButtons,
                 std::initializer_list<QAbstractButton*> pushButtons, QObject* parent)
    : QObject(parent), modeButtons_(modeButtons), heldMode_(modeButtons.checkedId()) {
    for (QLineEdit* field : fields) {
        heldTexts_.insert(field, field->text());
        connect(field, &QLineEdit::textChanged, this,
                [this, field](const QString& text) { fieldChanged(field, text); });
    }
    connect(&modeButtons, &QButtonGroup::idToggled, this, &RunGate::modeToggled);
    for (QAbstractButton* button : pushButtons) {
        connect(button, &QAbstractButton::pressed, this, [this, button] {
            if (WatchedRun::running()) pressedInRun_.insert(button);
        });
        connect(button, &QAbstractButton::released, this,
                [this, button] { buttonReleased(button); });
    }
}

void RunGate::buttonReleased(QAbstractButton* button) {
    if (!pressedInRun_.remove(button) || WatchedRun::running()) return;
    // The click follows the release at once, in the same call: it is kept from its handlers,
    // and the button speaks again once that call is through.
    button->blockSignals(true);
    QTimer::singleShot(0, button, [button] { button->blockSignals(false); });
}

void RunGate::fieldChanged(QLineEdit* field, const QString& text) {
    if (!WatchedRun::running()) {
        heldTexts_[field] = text;
        return;
    }
    const QString held = heldTexts_.value(field);
    if (text != held) field->setText(held);
}

void RunGate::modeToggled(int id, bool checked) {
    if (!WatchedRun::running()) {
        heldMode_ = modeButtons_.checkedId();
        return;
    }
    if (!checked || id == heldMode_ || puttingBack_) return;
    puttingBack_ = true;
    if (QAbstractButton* held = modeButtons_.button(heldMode_)) {
        held->setChecked(true);
    } else {
        // No mode was chosen: an exclusive group lets no button be unchecked alone.
        modeButtons_.setExclusive(false);
        modeButtons_.button(id)->setChecked(false);
        modeButtons_.setExclusive(true);
    }
    puttingBack_ = false;
}
