#include "ui/window_centring.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QMargins frameMargins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void moveFrameToCentre(QWidget* window, QMargins frame) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize outer = window->size().grownBy(frame);
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                        area.y() + (area.height() - outer.height()) / 2);
    // Asked of the window system every time: the widget's idea of where it stands may still
    // be the one from before the window manager framed it, and it would skip the move then.
    if (QWindow* handle = window->windowHandle()) {
        handle->setFramePosition(corner);
    } else {
        window->move(corner);
    }
}

// Watches the window until a frame shows up around it, then centres it by that frame. Qt tells
// no widget when an X11 window manager has framed the window (it does not always move it), so
// the window system's own notices about the window are watched too: reparenting, configure and
// property changes (the frame's extents).
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget* window, QMargins centredFor)
        : QObject(window), window_(window), centredFor_(centredFor) {
        window->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || !window_) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t about = XCB_WINDOW_NONE;
        switch (event->response_type & 0x7f) {
            case XCB_CONFIGURE_NOTIFY:
                about = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
                break;
            case XCB_REPARENT_NOTIFY:
                about = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
                break;
            case XCB_PROPERTY_NOTIFY:
                about = reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
                break;
            default:
                return false;
        }
        // Looked at once Qt has handled the notice, so that the frame it reports is fresh.
        if (about == window_->internalWinId() && !checkPending_) {
            checkPending_ = true;
            QMetaObject::invokeMethod(this, &FrameWatch::check, Qt::QueuedConnection);
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            switch (event->type()) {
                case QEvent::Show:
                case QEvent::Move:
                case QEvent::WindowActivate:
                    check();
                    break;
                default:
                    break;
            }
        }
        return false;
    }

private:
    void check() {
        checkPending_ = false;
        if (!window_ || done_) return;
        const QMargins frame = frameMargins(window_);
        if (frame == centredFor_) return;
        centredFor_ = frame;
        moveFrameToCentre(window_, frame);
        // The frame is known and the window sits in the middle: from now on it is the user's.
        if (!frame.isNull()) {
            done_ = true;
            window_->removeEventFilter(this);
            deleteLater();
        }
    }

    QPointer<QWidget> window_;
    QMargins centredFor_;
    bool checkPending_ = false;
    bool done_ = false;
};

}  // namespace

void centreFrameOnScreen(QWidget* window) {
    const QMargins frame = frameMargins(window);
    moveFrameToCentre(window, frame);
    if (!frame.isNull()) return;
    // No frame yet: a window manager may still add one. Without one, nothing changes.
    new FrameWatch(window, frame);
}
