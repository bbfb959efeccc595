#include <QHelpEvent>
#include <QToolTip>

#include "ui/file_list_view.h"

// A row's tooltip comes from the window's hook, computed for the row under the pointer only.
bool FileListView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QAbstractItemView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() && rowToolTip ? rowToolTip(index.row()) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QRect rowRect = visualRect(index);
    rowRect.setLeft(0);
    rowRect.setWidth(viewport()->width());
    QToolTip::showText(help->globalPos(), text, viewport(), rowRect);
    return true;
}
