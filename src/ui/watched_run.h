#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/call_thread.h"
#include "platform/held_termination.h"

class QWidget;

// Keeps the window alive while a batch or its undo runs on the window's thread, a step at a
// time: between steps, now and then, the window paints, shows the share done after its caption
// and answers the window system (so no window manager calls it hung). The user's clicks, keys,
// wheel and drops meanwhile are thrown away, never kept for later: the list and the settings
// cannot change under the run, and a double click makes one batch. Closing the window (its
// close box or Esc) asks the run to stop after the current step. A termination signal acts only
// between two steps.
class WatchedRun : public QObject {
public:
    // activity is what the title says is going on ("改名中").
    WatchedRun(QWidget& window, QString activity);
    ~WatchedRun() override;
    WatchedRun(const WatchedRun&) = delete;
    WatchedRun& operator=(const WatchedRun&) = delete;

    // True while a run is watched: no other may start inside it.
    static bool running();

    // Called between two steps, with the steps made and the steps in all. A termination signal
    // that came ends the program here. False once the user asked to close the window.
    bool between(int64_t made, int64_t total);
    // Throws away what input came during the last steps and gives the window back as it was.
    // Called once the steps are through; the destructor calls it otherwise.
    void finish();
    bool closeAsked() const { return closeAsked_; }

    // A call to the file system within a step (a rename): made on a thread of its own, while the
    // window goes on painting and answering the window system; once it has taken a while, the
    // title says the run waits for the file system. Returns only once the call has returned,
    // whatever came meanwhile: Esc and the held signals wait for the step's end, so that the
    // row still gets its record. Outside a watched run the call is made here.
    static void callFileSystem(const std::function<void()>& call);
    // Waits, the same way, until ready(wait) says true: ready waits up to `wait` itself (a
    // rename a lane makes, lanes that finish their calls).
    static void waitUntil(const std::function<bool(std::chrono::microseconds)>& ready);

    // Runs a stepwise run (a batch or its undo: step(), done(), stepsMade(), stepCount()) to
    // its end, or until the user asks to close the window; true in that case.
    // beforePaint, when given, brings the window's state up to date with the steps made so far.
    // stop, when given, ends a run that stops half way (asked to close, or a held signal came)
    // before anything else: work it began ahead of its steps is brought to its end.
    template <typename Run>
    static bool runToEnd(QWidget& window, const QString& activity, Run& run,
                         std::function<void()> beforePaint = {}, std::function<void()> stop = {}) {
        WatchedRun watch(window, activity);
        watch.beforePaint_ = std::move(beforePaint);
        watch.stop_ = std::move(stop);
        while (!run.done() && watch.between(run.stepsMade(), run.stepCount())) run.step();
        if (!run.done() && watch.stop_) watch.stop_();
        watch.finish();
        return watch.closeAsked();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void pump(int64_t made, int64_t total);
    // A held signal that came acts now, once the run is brought to a stop.
    void actOnSignal();
    void waitFor(const std::function<void()>& call);
    void waitWhileNot(const std::function<bool(std::chrono::microseconds)>& ready);

    QWidget& window_;
    const QString caption_;
    const QString activity_;
    int shownPercent_ = -1;
    QElapsedTimer sincePump_;
    HeldTermination held_;
    bool closeAsked_ = false;
    bool finished_ = false;
    std::function<void()> beforePaint_;
    std::function<void()> stop_;
    CallThread calls_;
};
