// After a batch was killed: compares the rename history with the disk, starts the window as the
// next start of the program does, and takes the batch back with Ctrl+Z.
//
//   history_check --folder DIR --prefix TEXT [--finished]
//
// Checks that every rename the history holds settled is on the disk, that every other rename on
// the disk is one the history noted before it was made (the slice the kill cut off), that the
// start says the batch was cut short (unless --finished: the batch ended before the kill) and
// that Ctrl+Z takes back every rename on the disk. Prints "held", "noted", "disk", "lack",
// "status" and "left" lines; exit 0 when all holds, 1 otherwise.
#include <dirent.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLabel>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/log_location.h"
#include "platform/rename_history.h"
#include "ui/main_window.h"

namespace {

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

long countWithPrefix(const std::string& folder, const std::string& prefix) {
    long count = 0;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir))
        count += std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0;
    closedir(dir);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder, prefix;
    bool finished = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--finished") {
            finished = true;
        } else if (i + 1 < argc && option == "--folder") {
            folder = argv[++i];
        } else if (i + 1 < argc && option == "--prefix") {
            prefix = argv[++i];
        }
    }
    // The folder the program itself chooses, passing over one that is not private.
    const std::string state = processStateFolder().folder;
    // What the program's start says of its choice.
    if (!processStateFolder().note.empty()) {
        std::printf("note\t%s\n", processStateFolder().note.c_str());
    }
    std::vector<std::pair<std::string, std::string>> held;
    long noted = 0;
    {
        RenameHistory history(state);
        const auto batch = history.undoable();
        if (batch) {
            history.loadForUndo(batch->id)->record.forEach(
                [&](std::size_t, const BatchRecord::Entry& e) {
                    // A rename noted and never settled comes with no entry yet.
                    if (e.renamed && e.moved == EntryId()) {
                        ++noted;
                    } else if (e.renamed) {
                        held.emplace_back(std::string(e.path), e.newPath);
                    }
                });
        }
    }
    bool ok = true;
    for (const auto& [old, renamed] : held) {
        if (exists(old) || !exists(renamed)) {
            std::printf("not on disk\t%s\n", renamed.c_str());
            ok = false;
            break;
        }
    }
    const long disk = countWithPrefix(folder, prefix);
    const long lack = disk - static_cast<long>(held.size());
    std::printf("held\t%zu\nnoted\t%ld\ndisk\t%ld\nlack\t%ld\n", held.size(), noted, disk, lack);
    if (lack < 0 || lack > noted) ok = false;

    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    MainWindow window;
    window.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QString status = window.findChild<QLabel*>(QStringLiteral("HintLabel"))->toolTip();
    std::printf("status\t%s\n", qPrintable(status));
    if (status.contains(QStringLiteral("中断")) == finished) ok = false;

    window.undoLastBatch();
    for (const auto& [old, renamed] : held) {
        if (!exists(old) || exists(renamed)) {
            std::printf("not taken back\t%s\n", renamed.c_str());
            ok = false;
            break;
        }
    }
    const long left = countWithPrefix(folder, prefix);
    std::printf("left\t%ld\n", left);
    if (left != 0) ok = false;
    return ok ? 0 : 1;
}
