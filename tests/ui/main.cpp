#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFont>
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The widget tests need no display; test discovery runs us without ctest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The rename history of these tests is their own, never the user's: each window test starts
    // with an empty one (WindowTest).
    char state[] = "/tmp/vantorel_ui_state_XXXXXX";
    if (mkdtemp(state)) qputenv("XDG_STATE_HOME", state);
    QApplication app(argc, argv);
    // The font the program itself sets up, so the controls look as they do for the user.
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    const int result = RUN_ALL_TESTS();
    const std::string folder = std::string(state) + "/vantorel/";
    for (const char* name : {"rename-history.sqlite3", "rename-history.sqlite3-wal",
                             "rename-history.sqlite3-shm"}) {
        std::remove((folder + name).c_str());
    }
    rmdir(folder.c_str());
    rmdir(state);
    return result;
}
