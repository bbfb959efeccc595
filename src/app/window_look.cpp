/*
 * Applies the checked look options through Qt's API once the application exists, and moves a shown
 * window to a geometry's place. applyLook reports on standard error what it cannot apply and
 * leaves the default in place. placeWindow reads the window's screen and frame size to count
 * negative places from the far edges.
 */
#include "app/window_look.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include "app/error_output.h"

void applyLook(const LookOptions& look) {
    if (!look.style.empty()) {
        // Styles come from Qt's own plugin folders alone, like every other plugin.
        if (!QApplication::setStyle(QString::fromLocal8Bit(look.style))) {
            writeErrorLine("vantorel: no style '" + look.style + "' (there are: " +
                           QStyleFactory::keys().join(QStringLiteral(", ")).toStdString() + ")");
        }
    }
    if (look.reverse) QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    if (!look.icon.empty()) {
        const QIcon icon(QString::fromLocal8Bit(look.icon));
        // A path that loads nothing gives a null icon or one without sizes; the icon set before
        // stays.
        if (icon.isNull() || icon.availableSizes().isEmpty()) {
            writeErrorLine("vantorel: the icon '" + look.icon + "' cannot be read");
        } else {
            QApplication::setWindowIcon(icon);
        }
    }
}

void placeWindow(QWidget& window, const LookOptions& look) {
    int x = 0, y = 0;
    if (look.position.empty() || !geometryPlace(look.position, x, y)) return;
    const QScreen* screen = window.screen();
    const QRect area = screen ? screen->geometry() : QRect();
    const QRect frame = window.frameGeometry();
    // "-0" is the right or bottom edge; the sign is kept by the text, not by the number.
    const std::size_t sign = look.position.find_first_of("+-");
    const std::size_t second = look.position.find_first_of("+-", sign + 1);
    // With "-10+0" on a screen from 0 to 1919 and an 800-wide frame: left = 1919 + 1 - 10 - 800 =
    // 1110.
    const int left = look.position[sign] == '-' ? area.right() + 1 + x - frame.width() : x;
    const int top = look.position[second] == '-' ? area.bottom() + 1 + y - frame.height() : y;
    window.move(left, top);
}
