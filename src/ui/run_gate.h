#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;

// What the user starts in the window, however it is reached: a click, a key, a drop, an
// accessibility action, a timer or a queued click.
enum class UserAction { Find, PickFolder, Drop, ChooseMode, EditList, Rename, TakeBack, DoAgain };

// The one place that decides what may start while a rename job or a scan runs (allows()). While
// a batch, a Ctrl+Z or a redo runs, the window's fields and mode buttons keep what they held when
// it started, however they are reached: the run's event filter drops the user's input, but an
// accessibility client sets a field's text or toggles a mode button directly, past every event.
// A change that comes during a run is put back at once. The handlers that change the list or
// the files ask allows() first. A press of a push button by such a
// client clicks a moment later (QAbstractButton::animateClick): when the run has ended by then,
// that click is dropped as the run's input is, rather than acting after it (a second batch).
class RunGate : public QObject {
public:
    RunGate(std::initializer_list<QLineEdit*> fields, QButtonGroup& modeButtons,
            std::initializer_list<QAbstractButton*> pushButtons, std::function<bool()> scanRunning,
            QObject* parent);

    // Nothing starts inside a rename job: the list, the settings and the files stay as the job
    // found them. A batch, Ctrl+Z and redo also wait for a scan: its half-made list is never
    // renamed. A Find during a scan starts it anew; a drop or an edit of the list stops it.
    bool allows(UserAction action) const;

private:
    static bool jobRunning();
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
    std::function<bool()> scanRunning_;
};
