#include "ui/watched_run.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QWidget>

namespace {

// Often enough that the window paints twenty times a second and a ping is answered at once;
// rarely enough that painting costs the run next to nothing.
constexpr qint64 kPumpIntervalNs = 50 * 1000 * 1000;

bool watching = false;
WatchedRun* watched = nullptr;
// A call that has not returned by then makes the title say that the run waits.
constexpr qint64 kSayWaitingAfterMs = 300;
// How often the window handles its events while a call has not returned.
constexpr auto kPumpWhileWaiting = std::chrono::milliseconds(15);

bool isEscape(const QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
    if (event->type() == QEvent::Shortcut) {
        return static_cast<const QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape);
    }
    return false;
}

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::ToolTip:
        case QEvent::WhatsThis:
            return true;
        default:
            return false;
    }
}

}  // namespace

WatchedRun::WatchedRun(QWidget& window, QString activity)
    : window_(window), caption_(window.windowTitle()), activity_(std::move(activity)) {
    watching = true;
    watched = this;
    QCoreApplication::instance()->installEventFilter(this);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    sincePump_.start();
}

WatchedRun::~WatchedRun() {
    finish();
}

bool WatchedRun::running() {
    return watching;
}

bool WatchedRun::between(int64_t made, int64_t total) {
    actOnSignal();
    if (sincePump_.nsecsElapsed() >= kPumpIntervalNs) pump(made, total);
    return !closeAsked_;
}

void WatchedRun::actOnSignal() {
    if (!held_.asked()) return;
    // The renames under way end with their records, and what the steps so far did is brought
    // up to date (the history's rows written), before the signal ends the program.
    if (stop_) stop_();
    if (beforePaint_) beforePaint_();
    held_.actIfAsked();
}

void WatchedRun::pump(int64_t made, int64_t total) {
    const int percent = total > 0 ? static_cast<int>(made * 100 / total) : 0;
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        window_.setWindowTitle(caption_ + QStringLiteral("  %1 %2%").arg(activity_).arg(percent));
    }
    if (beforePaint_) beforePaint_();
    QCoreApplication::processEvents();
    actOnSignal();
    sincePump_.start();
}

void WatchedRun::callFileSystem(const std::function<void()>& call) {
    if (watched && watched->calls_.available()) {
        watched->waitFor(call);
    } else {
        call();
    }
}

void WatchedRun::waitUntil(const std::function<bool(std::chrono::microseconds)>& ready) {
    if (watched) {
        watched->waitWhileNot(ready);
    } else {
        while (!ready(std::chrono::seconds(1))) {
        }
    }
}

void WatchedRun::waitFor(const std::function<void()>& call) {
    const auto returned = [this](std::chrono::microseconds wait) { return calls_.returned(wait); };
    // A call asked for by an event handled while another waits (its thread takes one at a
    // time) waits for that one first, so that it is never passed over.
    if (calls_.busy()) waitWhileNot(returned);
    if (calls_.run(call, std::chrono::milliseconds(2))) return;
    waitWhileNot(returned);
}

void WatchedRun::waitWhileNot(const std::function<bool(std::chrono::microseconds)>& ready) {
    if (ready(std::chrono::milliseconds(2))) return;
    // Only events now: the step is cut in two, so neither beforePaint_ (which touches what the
    // call uses) nor a held signal may act before it is through.
    QElapsedTimer waited;
    waited.start();
    bool saidWaiting = false;
    while (!ready(kPumpWhileWaiting)) {
        if (!saidWaiting && waited.elapsed() >= kSayWaitingAfterMs) {
            saidWaiting = true;
            window_.setWindowTitle(caption_ + QStringLiteral("  ") +
                                   QCoreApplication::translate("MainWindow", "等待文件系统响应…"));
            // The share done is shown again at the next pump.
            shownPercent_ = -1;
        }
        QCoreApplication::processEvents();
    }
}

void WatchedRun::finish() {
    if (finished_) return;
    finished_ = true;
    if (beforePaint_) beforePaint_();
    // Input that came during the last steps is still waiting: it goes the way of the rest.
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
    window_.setWindowTitle(caption_);
    watching = false;
    watched = nullptr;
}

bool WatchedRun::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::Close && receiver == &window_) {
        // The window stays until the current step is through; the caller closes it then.
        event->ignore();
        closeAsked_ = true;
        return true;
    }
    if (!isUserInput(event->type())) return false;
    if (isEscape(event)) closeAsked_ = true;
    return true;
}
