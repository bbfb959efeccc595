#include "ui/menu_key.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QShortcut>

void openMenuOnShiftF10(QAbstractItemView& view) {
    auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &view);
    key->setObjectName(QStringLiteral("MenuShortcut"));
    // Only while the list has the focus: a text field's Shift+F10 stays the field's own.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(key, &QShortcut::activated, &view, [&view] {
        QWidget* area = view.viewport();
        const QRect row = view.visualRect(view.currentIndex());
        const QPoint at = row.isValid() && area->rect().contains(row.center())
                              ? QPoint(row.left() + 8, row.center().y())
                              : QPoint(8, 8);
        // The event the Menu key makes: the list's own menu handling takes it from there.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, area->mapToGlobal(at));
        QCoreApplication::sendEvent(area, &event);
    });
}
