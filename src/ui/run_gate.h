#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <initializer_list>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;

// While a batch or Ctrl+Z runs, the window's fields and mode buttons keep what they held when it
// started, however they are reached: the run's event filter drops the user's input, but an
// accessibility client sets a field's text or toggles a mode button directly, past every event.
// A change that comes during a run is put back at once. The handlers that change the list or
// the files refuse on their own (WatchedRun::running()). A press of a push button by such a
// client clicks a moment later (QAbstractButton::animateClick): when the run has ended by then,
// that click is dropped as the run's input is, rather than acting after it (a second batch).
class RunGate : public QObject {
public:
    RunGate(std::initializer_list<QLineEdit*> fields, QButtonGroup& modeButtons,
            std::initializer_list<QAbstractButton*> pushButtons, QObject* parent);

private:
    void fieldChanged(QLineEdit* field, const QString& text);
    void modeToggled(int id, bool checked);
    void buttonReleased(QAbstractButton* button);

    QHash<QLineEdit*, QString> heldTexts_;
    QButtonGroup& modeButtons_;
    // The mode button checked outside a run; -1 for none.
    int heldMode_ = -1;
    bool puttingBack_ = false;
    // Push buttons pressed during a run whose click has not come yet.
    QSet<QAbstractButton*> pressedInRun_;
};
