// The preview over a long list: with PREVIEW_FILES rows listed (1,000,000 by default) and
// AddPrefix chosen, five characters are typed into PrimaryEdit, a tenth of a second apart. The
// longest gap between two ticks of a 10 ms timer while that goes on, the time from the last
// key until the dry run has covered the whole list against a bare loop over the same rows
// (the rule, then one lstat of each new path), and the dry run's memory per row.
#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "bench/bench_tree.h"
#include "engine/rename_rules.h"
#include "filelist/file_list.h"
#include "platform/code_page.h"
#include "ui/dry_run_preview.h"
#include "ui/main_window.h"

namespace {

using bench::envInt;
using bench::secondsSince;

// The bare work of a preview: the rule for each row, and one lstat of its new path.
double bareLoop(const FileList& list, const RenameSettings& settings, int& existing) {
    const auto start = std::chrono::steady_clock::now();
    existing = 0;
    for (int row = 0; row < list.rowCount(); ++row) {
        const FileRow listed{list.cellText(row, 0), list.cellText(row, 1)};
        const RuleResult rule = applyRenameRule(listed, settings);
        const Converted<std::string> os = gb18030ToUtf8(rule.newPath);
        struct stat info;
        if (os.exact && lstat(os.value.c_str(), &info) == 0) ++existing;
    }
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int files = envInt("PREVIEW_FILES", 1000000);
    const int folders = std::max(1, files / 1000);
    const std::string root = bench::makeTempFolder("preview");
    for (int f = 0; f < folders; ++f) mkdir((root + "/dir" + std::to_string(f)).c_str(), 0755);

    for (int i = 0; i < files; ++i) {
        bench::makeFile(root + "/dir" + std::to_string(i % folders) + "/photo_" +
                        std::to_string(i) + ".jpg");
    }
    // Listed by the window's own search, so that the rows and their folder are a user's.
    MainWindow window;
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("FolderEdit"))
        ->setText(QString::fromStdString(root));
    window.findChild<QPushButton*>(QStringLiteral("FindButton"))->click();
    if (window.fileList().rowCount() != files) {
        std::fprintf(stderr, "listed %d of %d files\n", window.fileList().rowCount(), files);
        return 1;
    }
    window.findChild<QRadioButton*>(QStringLiteral("ModeButton1"))->click();
    auto* primary = window.findChild<QLineEdit*>(QStringLiteral("PrimaryEdit"));
    primary->setFocus();
    QApplication::processEvents();

    // A typist: five keys, 100 ms apart; the timer ticks every 10 ms.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (sinceTick.isValid()) longestGap = std::max(longestGap, sinceTick.elapsed());
        sinceTick.restart();
    });
    ticker.start();
    std::chrono::steady_clock::time_point lastKey;
    const QString keys = QStringLiteral("2017_");
    for (int i = 0; i < keys.size(); ++i) {
        QTimer::singleShot(100 * i, &window, [&, i] {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, keys.mid(i, 1));
            QApplication::sendEvent(primary, &press);
            lastKey = std::chrono::steady_clock::now();
        });
    }
    bool typed = false;
    QTimer::singleShot(100 * keys.size(), &window, [&] { typed = true; });
    while (!typed || !window.preview().complete()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double full = secondsSince(lastKey);
    ticker.stop();
    if (primary->text() != keys) {
        std::fprintf(stderr, "typed %s\n", primary->text().toUtf8().constData());
        return 1;
    }

    int existing = 0;
    const double bare = bareLoop(window.fileList(), window.renameSettings(), existing);
    const DryRun* run = window.preview().run();
    std::printf("preview rows: %d\n", run->rowsCovered());
    std::printf("preview full s: %.3f\nbare s: %.3f\n", full, bare);
    std::printf("preview/bare: %.2f\n", full / bare);
    std::printf("preview bytes/row: %.1f\n", double(run->bytes()) / files);
    std::printf("preview longest event gap ms: %lld\n", static_cast<long long>(longestGap));
    std::fflush(stdout);
    // For a profiler: the dry run alone, again and again, once the figures are out.
    for (int i = envInt("PREVIEW_PROFILE_RUNS", 0); i > 0; --i) {
        window.preview().restart();
        window.preview().finish();
    }
    bench::removeTree(root);
    return 0;
}
