#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <initializer_list>

class QButtonGroup;
class QLineEdit;

// While a batch or Ctrl+Z runs, the window's fields and mode buttons keep what they held when it
// started, however they are reached: the run's event filter drops the user's input, but an
// accessibility client sets a field's text or toggles a mode button directly, past every event.
// A change that comes during a run is put back at once. The handlers that change the list or
// the files refuse on their own (WatchedRun::running()).
class RunGate : public QObject {
public:
    RunGate(std::initializer_list<QLineEdit*> fields, QButtonGroup& modeButtons, QObject* parent);

private:
    void fieldChanged(QLineEdit* field, const QString& text);
    void modeToggled(int id, bool checked);

    QHash<QLineEdit*, QString> heldTexts_;
    QButtonGroup& modeButtons_;
    // The mode button checked outside a run; -1 for none.
    int heldMode_ = -1;
    bool puttingBack_ = false;
};
