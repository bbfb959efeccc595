// Drives one batch through the real window, as the user would: folder and mark, FindButton,
// a mode button, the two texts, RenameButton. The rename log lands beside this executable, so
// a test copies it into the folder whose behaviour it wants to see.
//
//   batch_driver --folder DIR [--mark TEXT] --mode N [--primary TEXT] [--secondary TEXT]
//                [--hook SHELL-COMMAND] [--undo SHELL-COMMAND] [--before-link SHELL-COMMAND]
//                [--after-link SHELL-COMMAND] [--before-record N:SHELL-COMMAND]
//
// The hook runs between the scan and the batch, to change the files under the program's feet.
// --before-link and --after-link run their command once, right before or after the first hard
// link the batch makes (the first half of a rename on a file system without RENAME_NOREPLACE),
// and --before-record right before the N-th record is written to the log: each lands at that
// exact step, whatever the timing.
// Once the dry run is through, the driver prints RenameButton's summary ("summary<TAB>text",
// its lines joined by " | ").
// It prints every listed row ("row<TAB>path", control bytes as \xNN) and, after the batch,
// the number of rows left ("left<TAB>n") and each of them ("kept<TAB>path", then
// "note<TAB>text" when the row has a note): the rows that were not renamed. With --undo, the
// command runs after the batch (to look at the files) and Ctrl+Z then takes the batch back; the
// driver prints the rows listed again ("back<TAB>n", then "undone<TAB>path" each). Exit 0 when the
// batch ran; 2 for bad arguments, 3 when the window would not start the batch, 4 when the hook
// failed.

#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "filelist/file_list.h"
#include "platform/code_page.h"
#include "platform/log_file.h"
#include "platform/program_folder.h"
#include "ui/dry_run_preview.h"
#include "ui/main_window.h"

namespace {

std::string afterLink;
std::string beforeLink;
int recordsBeforeHook = 0;
std::string beforeRecord;

void runOnce(std::string& command) {
    if (command.empty()) return;
    const std::string now = std::move(command);
    command.clear();
    if (std::system(now.c_str()) != 0) std::fprintf(stderr, "batch_driver: a step hook failed\n");
}

}  // namespace

// The program's own calls of linkat and write reach these first: the driver's definitions
// take the place of the C library's for everything linked into it.
extern "C" int linkat(int oldDir, const char* oldName, int newDir, const char* newName,
                      int flags) noexcept {
    runOnce(beforeLink);
    const auto result = syscall(SYS_linkat, oldDir, oldName, newDir, newName, flags);
    if (result == 0) runOnce(afterLink);
    return static_cast<int>(result);
}

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
    // A record is one write of a line that holds the arrow and ends in CR LF.
    if (!beforeRecord.empty() && fd > 2) {
        const std::string_view line(static_cast<const char*>(bytes), size);
        if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n" &&
            line.find("\xE2\x86\x92") != std::string_view::npos && --recordsBeforeHook == 0) {
            runOnce(beforeRecord);
        }
    }
    return static_cast<ssize_t>(syscall(SYS_write, fd, bytes, size));
}

namespace {

std::string printable(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || byte == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

template <typename Widget>
Widget* control(MainWindow& window, const QString& role) {
    auto* widget = window.findChild<Widget*>(role);
    if (widget == nullptr) {
        std::fprintf(stderr, "batch_driver: no control %s\n", qPrintable(role));
        std::exit(3);
    }
    return widget;
}

}  // namespace

int main(int argc, char** argv) {
    QString folder, mark, primary, secondary, drop;
    std::string hook;
    int mode = -1;
    std::string undo;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* option = argv[i];
        const QString value = QString::fromUtf8(argv[i + 1]);
        if (std::strcmp(option, "--folder") == 0) {
            folder = value;
        } else if (std::strcmp(option, "--drop") == 0) {
            drop = value;  // paths, one per line, dropped instead of a Find
        } else if (std::strcmp(option, "--mark") == 0) {
            mark = value;
        } else if (std::strcmp(option, "--mode") == 0) {
            mode = value.toInt();
        } else if (std::strcmp(option, "--primary") == 0) {
            primary = value;
        } else if (std::strcmp(option, "--secondary") == 0) {
            secondary = value;
        } else if (std::strcmp(option, "--undo") == 0) {
            undo = argv[i + 1];
        } else if (std::strcmp(option, "--hook") == 0) {
            hook = argv[i + 1];
        } else if (std::strcmp(option, "--after-link") == 0) {
            afterLink = argv[i + 1];
        } else if (std::strcmp(option, "--before-link") == 0) {
            beforeLink = argv[i + 1];
        } else if (std::strcmp(option, "--before-record") == 0) {
            const char* colon = std::strchr(argv[i + 1], ':');
            recordsBeforeHook = std::atoi(argv[i + 1]);
            if (colon == nullptr || recordsBeforeHook < 1) {
                std::fprintf(stderr, "batch_driver: --before-record N:COMMAND\n");
                return 2;
            }
            beforeRecord = colon + 1;
        } else {
            std::fprintf(stderr, "batch_driver: unknown option %s\n", option);
            return 2;
        }
    }
    if (argc % 2 == 0 || mode < 1 || mode > 9) {
        std::fprintf(stderr, "batch_driver: --mode 1..9 and options in pairs are required\n");
        return 2;
    }

    // As the program's own start-up does.
    ignoreFileSizeSignal();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    enterProgramFolder();

    MainWindow window;
    window.show();

    if (drop.isEmpty()) {
        control<QLineEdit>(window, QStringLiteral("FolderEdit"))->setText(folder);
        control<QLineEdit>(window, QStringLiteral("MarkEdit"))->setText(mark);
        control<QPushButton>(window, QStringLiteral("FindButton"))->click();
    } else {
        // As a drop hands them over: one text, a line per file.
        const QString lines =
            drop.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral("\r\n"));
        window.addDroppedFiles(utf8ToGb18030(lines.toStdString()).value);
    }

    const FileList& list = window.fileList();
    for (int32_t row = 0; row < list.rowCount(); ++row) {
        const std::string path = gb18030ToUtf8(list.cellText(row, 1)).value;
        std::printf("row\t%s\n", printable(path).c_str());
    }
    std::fflush(stdout);

    if (!hook.empty()) {
        const int status = std::system(hook.c_str());
        if (status != 0) {
            std::fprintf(stderr, "batch_driver: hook failed (%d)\n", status);
            return 4;
        }
    }

    control<QRadioButton>(window, QStringLiteral("ModeButton%1").arg(mode))->click();
    control<QLineEdit>(window, QStringLiteral("PrimaryEdit"))->setText(primary);
    control<QLineEdit>(window, QStringLiteral("SecondaryEdit"))->setText(secondary);
    auto* renameButton = control<QPushButton>(window, QStringLiteral("RenameButton"));
    if (!renameButton->isEnabled()) {
        std::fprintf(stderr, "batch_driver: RenameButton is disabled\n");
        return 3;
    }
    QElapsedTimer waited;
    waited.start();
    while (!window.preview().complete() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    std::printf("summary\t%s\n", printable(renameButton->accessibleDescription()
                                               .replace(QLatin1Char('\n'), QStringLiteral(" | "))
                                               .toStdString())
                                     .c_str());
    std::fflush(stdout);
    renameButton->click();

    // What the window's status line says after the click.
    if (const auto* hint = window.findChild<QLabel*>(QStringLiteral("HintLabel"))) {
        std::printf("status\t%s\n", printable(hint->text().toStdString()).c_str());
    }
    std::printf("left\t%d\n", static_cast<int>(list.rowCount()));
    for (int32_t row = 0; row < list.rowCount(); ++row) {
        const std::string path = gb18030ToUtf8(list.cellText(row, 1)).value;
        std::printf("kept\t%s\n", printable(path).c_str());
        // Why it was kept: the last line of its tooltip.
        const QString why = window.rowToolTip(row).section(QLatin1Char('\n'), -1);
        std::printf("reason\t%s\n", printable(why.toStdString()).c_str());
        const QString note = list.rowNote(row);
        if (!note.isEmpty()) std::printf("note\t%s\n", printable(note.toStdString()).c_str());
    }
    if (!undo.empty()) {
        std::fflush(stdout);
        const int status = std::system(undo.c_str());
        if (status != 0) {
            std::fprintf(stderr, "batch_driver: the command before Ctrl+Z failed (%d)\n", status);
            return 4;
        }
        // As the Ctrl+Z shortcut does.
        window.undoLastBatch();
        std::printf("back\t%d\n", static_cast<int>(list.rowCount()));
        for (int32_t row = 0; row < list.rowCount(); ++row) {
            const std::string path = gb18030ToUtf8(list.cellText(row, 1)).value;
            std::printf("undone\t%s\n", printable(path).c_str());
        }
    }
    return 0;
}
