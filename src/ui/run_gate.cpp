/*
 * Holds the window's fields and mode buttons at what they held when a rename job started, and
 * answers through allows() what the user may start. The constructor records each field's text and
 * the checked mode. Each change handler then either updates that record, when no job runs, or puts
 * the change back, when one does. Push buttons pressed during a job are remembered so that a click
 * arriving after the job ends can be silenced.
 */
#include "ui/run_gate.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTimer>
#include <utility>

#include "ui/watched_run.h"

RunGate::RunGate(std::initializer_list<QLineEdit*> fields, QButtonGroup& modeButtons,
                 std::initializer_list<QAbstractButton*> pushButtons,
                 std::function<bool()> scanRunning, QObject* parent)
    : QObject(parent),
      modeButtons_(modeButtons),
      heldMode_(modeButtons.checkedId()),
      scanRunning_(std::move(scanRunning)) {
    // Each field's text at construction is its first held value, so a job started before any edit
    // still has a text to put back.
    for (QLineEdit* field : fields) {
        heldTexts_.insert(field, field->text());
        connect(field, &QLineEdit::textChanged, this,
                [this, field](const QString& text) { fieldChanged(field, text); });
    }
    connect(&modeButtons, &QButtonGroup::idToggled, this, &RunGate::modeToggled);
    for (QAbstractButton* button : pushButtons) {
        connect(button, &QAbstractButton::pressed, this, [this, button] {
            // Only presses made while a job runs are recorded; the release decides what happens to
            // the click.
            if (jobRunning()) pressedInRun_.insert(button);
        });
        connect(button, &QAbstractButton::released, this,
                [this, button] { buttonReleased(button); });
    }
}

bool RunGate::jobRunning() {
    return WatchedRun::running();
}

bool RunGate::allows(UserAction action) const {
    if (jobRunning()) return false;
    switch (action) {
        case UserAction::Rename:
        case UserAction::TakeBack:
        case UserAction::DoAgain:
            return !scanRunning_();
        case UserAction::Find:
        case UserAction::PickFolder:
        case UserAction::Drop:
        case UserAction::ChooseMode:
        case UserAction::EditList:
            return true;
    }
    return false;
}

void RunGate::buttonReleased(QAbstractButton* button) {
    // A button not pressed during a job is left alone, and so is one whose job is still running at
    // the release: only a press made in a job that has ended by the release has its click
    // silenced.
    if (!pressedInRun_.remove(button) || jobRunning()) return;
    // The click follows the release at once, in the same call: it is kept from its handlers,
    // and the button speaks again once that call is through.
    button->blockSignals(true);
    // Queued with zero delay on the button as context, so its signals return on the next
    // event-loop pass; the queued call is dropped if the button is deleted first.
    QTimer::singleShot(0, button, [button] { button->blockSignals(false); });
}

void RunGate::fieldChanged(QLineEdit* field, const QString& text) {
    if (!jobRunning()) {
        heldTexts_[field] = text;
        return;
    }
    const QString held = heldTexts_.value(field);
    // setText emits textChanged again; that second call finds the text equal to the held one and
    // stops, so the put-back does not loop.
    if (text != held) field->setText(held);
}

void RunGate::modeToggled(int id, bool checked) {
    if (!jobRunning()) {
        heldMode_ = modeButtons_.checkedId();
        return;
    }
    // puttingBack_ skips the toggles the put-back itself causes; an unchecking, or a toggle of the
    // held button, needs no undoing.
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
