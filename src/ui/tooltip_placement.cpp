#include "ui/tooltip_placement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// The name Qt gives the label it shows tooltips in.
const QString kTipName = QStringLiteral("qtooltip_label");

QRect globalRect(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

}  // namespace

TooltipPlacement::TooltipPlacement(QWidget& keptClear)
    : QObject(&keptClear), keptClear_(keptClear) {
    // Qt makes its tooltip label anew now and then; only the application sees each one show.
    qApp->installEventFilter(this);
}

bool TooltipPlacement::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
        watched->isWidgetType() && watched->objectName() == kTipName) {
        // Placed once Qt is through with its own placing: a move from inside the show or the
        // move itself is undone by what Qt does next.
        QPointer<QWidget> tip(static_cast<QWidget*>(watched));
        QTimer::singleShot(0, this, [this, tip] {
            if (tip) placeClear(*tip);
        });
    }
    return false;
}

void TooltipPlacement::placeClear(QWidget& tip) {
    if (placing_ || !tip.isVisible() || !keptClear_.isVisible()) return;
    const QRect button = globalRect(keptClear_);
    // The frame, which move() places: a tooltip window may have one.
    QRect placed = tip.frameGeometry();
    if (!placed.intersects(button)) return;
    const QScreen* screen = keptClear_.screen();
    const QRect desk = screen ? screen->availableGeometry() : QRect();
    // Above the button if it fits there, else to its left, else to its right.
    QRect above = placed;
    above.moveBottom(button.top() - 2);
    QRect left = placed;
    left.moveRight(button.left() - 2);
    QRect right = placed;
    right.moveLeft(button.right() + 2);
    for (const QRect& candidate : {above, left, right}) {
        if (desk.isNull() || desk.contains(candidate)) {
            placed = candidate;
            break;
        }
    }
    if (placed.intersects(button)) placed = above;
    placing_ = true;
    tip.move(placed.topLeft());
    placing_ = false;
}
