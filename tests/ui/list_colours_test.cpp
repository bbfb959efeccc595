#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QTest>

#include "filelist/file_list.h"
#include "ui/file_list_view.h"
#include "ui/main_window.h"
#include "ui/warning_colours.h"

namespace {

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

}  // namespace

// The warning colours read well on a light and on a dark list, and stand out from its rows.
TEST(ListColoursTest, WarningsKeepTheirContrastOnLightAndDark) {
    for (const QPalette& palette : {QPalette(Qt::white), darkPalette()}) {
        const WarningColours warning = warningColours(palette);
        EXPECT_GE(contrastRatio(warning.text, warning.background), 4.5)
            << palette.color(QPalette::Base).name().toStdString();
        EXPECT_NE(warning.background, palette.color(QPalette::Base));
    }
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
}

// Under a dark palette the list is dark with light text, like the rest of the window.
TEST(ListColoursTest, TheListDrawsWithThePalettesColours) {
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(darkPalette());
    {
        MainWindow window;
        window.fileList().appendRow(FileRow{ByteText("a.txt"), ByteText("/nowhere/a.txt")});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* view = window.findChild<FileListView*>(QStringLiteral("FileListView"));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->palette().color(QPalette::Base), QColor(30, 30, 30));
        EXPECT_EQ(view->palette().color(QPalette::Text), QColor(230, 230, 230));
        const QImage shot = view->viewport()->grab().toImage();
        // Below the one row: the list's own background.
        const QColor below = shot.pixelColor(shot.width() / 2, shot.height() - 3);
        EXPECT_LT(below.lightness(), 80) << below.name().toStdString();
    }
    QApplication::setPalette(saved);
}
