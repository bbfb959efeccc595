#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/error_output.h"
#include "app/toolkit_start.h"
#include "app/window_look.h"
#include "filelist/dropped_files.h"
#include "platform/held_termination.h"
#include "platform/log_file.h"
#include "platform/log_location.h"
#include "platform/program_folder.h"
#include "ui/folder_picker.h"
#include "ui/main_window.h"
#include "ui/window_language.h"

namespace {

// The window's icon in every size it was rendered in.
QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    // Relative paths on the command line are taken from the folder the program was started in,
    // before start-up changes the current directory.
    const CommandLine commandLine = parseCommandLine(
        std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), currentFolder());
    for (const std::string& message : commandLine.messages) writeErrorLine(message);
    switch (commandLine.action) {
        case CommandLine::Action::Help:
            std::fputs(usageText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::fputs(versionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Refuse:
            return 2;
        case CommandLine::Action::ShowWindow:
            break;
    }
    // The display and the platform come from the environment alone: the command line cannot
    // name them.
    if (lacksDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                     std::getenv("QT_QPA_PLATFORM"))) {
        writeErrorLine(noDisplayMessage("no display to show the window on"));
        return 1;
    }
    escapeToolkitMessages();
    // The history's folder is chosen once, and a choice of the user's passed over is said.
    if (const std::string& note = processStateFolder().note; !note.empty()) writeErrorLine(note);

    ignoreFileSizeSignal();
    ignoreBrokenPipes();
    // One id names the program to the desktop: its desktop entry, the X11 window class and the
    // Wayland app id.
    QApplication::setApplicationName(QStringLiteral(VANTOREL_APP_ID));
    QApplication::setDesktopFileName(QStringLiteral(VANTOREL_APP_ID));
    // The toolkit starts in a folder no one else can write, and from the user's own absolute
    // places: whatever it or a library would take relative to the current folder reaches
    // nothing another user planted. The start folder is entered once the window is made.
    leaveStartFolder();
    char defaultName[] = "vantorel";
    const std::unique_ptr<QApplication> app =
        startToolkit(argc > 0 ? argv[0] : defaultName, commandLine.look.toolkitArguments());
    QApplication::setWindowIcon(programIcon());
    installTranslations(*app, QLocale::system());
    applyLook(commandLine.look);

    // The layout is made for a 12-pixel CJK sans serif.
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    QApplication::setFont(font);

    // A relative folder typed by the user is taken relative to the program's folder, or to the
    // home folder for an installed copy.
    enterStartFolder();

    MainWindow window;
    window.showFolderDialog = showSystemFolderDialog;
    if (!commandLine.look.title.empty()) {
        window.setWindowTitle(QString::fromLocal8Bit(commandLine.look.title));
    }
    window.show();
    window.centreOnScreen();
    placeWindow(window, commandLine.look);
    // Paths from the command line (a file manager's "open with") are one drop of those paths.
    if (!commandLine.paths.empty()) {
        const ByteText dropped = droppedPathText(commandLine.paths);
        if (!dropped.empty()) window.addDroppedFiles(dropped);
    }
    return QApplication::exec();
}
