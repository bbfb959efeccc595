// The whole batch in the real window (AddPrefix over 100,000 listed files) against a bare loop
// of the same renames with renameat2 (or, where the file system lacks it, the fewest calls that
// do not replace) and one O_APPEND write per record, each on its own copy of the tree, with the longest time the window went without handling its events meanwhile; then
// Ctrl+Z of that batch against the bare loop of the reverse renames, with the size of the record
// Ctrl+Z keeps; each the best of BATCH_ROUNDS rounds (5); and one log append to a 50 MB log
// against one to an empty log. The rename history is written all along, in a state folder of
// the benchmark's own, and its size per row printed.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>

#include "bench/bench_tree.h"
#include "filelist/file_list.h"
#include "platform/log_file.h"
#include "platform/rename_history.h"
#include "ui/main_window.h"

namespace {

using bench::envInt;
using bench::secondsSince;

std::vector<std::string> buildFlatTree(const std::string& root, int files, int folders) {
    std::vector<std::string> paths;
    for (int f = 0; f < folders; ++f) mkdir((root + "/dir" + std::to_string(f)).c_str(), 0755);
    for (int i = 0; i < files; ++i) {
        paths.push_back(root + "/dir" + std::to_string(i % folders) + "/photo_" +
                        std::to_string(i) + ".jpg");
        bench::makeFile(paths.back());
    }
    return paths;
}

std::string prefixed(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.substr(0, slash + 1) + "2017_" + path.substr(slash + 1);
}

// The fewest calls that move an entry without replacing one: renameat2 (no replace); where the
// file system has no such flag, a hard link and an unlink; without hard links, an exclusive
// placeholder that rename then takes. 0 or the errno of the last call.
int bareMove(const std::string& from, const std::string& to) {
    if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) ==
        0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0 ? 0 : errno;
    if (errno == EEXIST || errno == ENOENT) return errno;
    const int placeholder = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (placeholder < 0) return errno;
    close(placeholder);
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The bare loop: each rename moved as bareMove moves it, and one O_APPEND write of its record.
double bareRenames(const std::vector<std::string>& paths, const std::string& logPath,
                   bool reverse) {
    const auto start = std::chrono::steady_clock::now();
    const int log = open(logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    int failed = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = reverse ? paths[paths.size() - 1 - i] : paths[i];
        std::string from = path;
        std::string to = prefixed(path);
        if (reverse) std::swap(from, to);
        failed += bareMove(from, to) == 0 ? 0 : 1;
        const std::string record = from + "\xE2\x86\x92" + to + "\r\n";
        if (write(log, record.data(), record.size()) < 0) std::perror("write");
    }
    close(log);
    const double seconds = secondsSince(start);
    // A baseline that moved nothing would measure nothing.
    if (failed > 0) {
        std::fprintf(stderr, "the bare loop could not move %d of %zu files\n", failed,
                     paths.size());
        std::exit(1);
    }
    return seconds;
}

void listAndChoose(MainWindow& window, const std::string& root, int files) {
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("FolderEdit"))
        ->setText(QString::fromStdString(root));
    window.findChild<QPushButton*>(QStringLiteral("FindButton"))->click();
    if (window.fileList().rowCount() != files) {
        std::fprintf(stderr, "listed %d of %d files\n", window.fileList().rowCount(), files);
        std::exit(1);
    }
    window.findChild<QRadioButton*>(QStringLiteral("ModeButton1"))->click();
    window.findChild<QLineEdit*>(QStringLiteral("PrimaryEdit"))->setText(QStringLiteral("2017_"));
    QApplication::processEvents();
}

// The longest time the window went without handling its events during a run: the gaps between
// the ticks of a 10 ms timer, from the start of the run to its end.
class EventGaps {
public:
    EventGaps() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    void start() {
        longest_ = 0;
        last_ = std::chrono::steady_clock::now();
        timer_.start();
    }
    void stop() {
        tick();
        timer_.stop();
    }
    double longestMs() const { return longest_ * 1000; }

private:
    void tick() {
        const auto now = std::chrono::steady_clock::now();
        longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }
    QTimer timer_;
    std::chrono::steady_clock::time_point last_;
    double longest_ = 0;
};

double windowBatch(MainWindow& window, EventGaps& gaps) {
    const auto start = std::chrono::steady_clock::now();
    gaps.start();
    window.findChild<QPushButton*>(QStringLiteral("RenameButton"))->click();
    gaps.stop();
    const double seconds = secondsSince(start);
    if (window.fileList().rowCount() != 0) std::exit(1);
    return seconds;
}

double windowUndo(MainWindow& window, int files, const std::string& firstPath) {
    const auto start = std::chrono::steady_clock::now();
    window.undoLastBatch();
    const double seconds = secondsSince(start);
    if (window.fileList().rowCount() != files || access(firstPath.c_str(), F_OK) != 0) {
        std::fprintf(stderr, "Ctrl+Z did not bring the %d rows back\n", files);
        std::exit(1);
    }
    return seconds;
}

// Median time of one append of a short record to the log at path.
double appendSeconds(const std::string& path) {
    RenameLogFile log(path);
    std::vector<double> times;
    const ByteSequence line = "/tmp/photos/trip.jpg\xA1\xFA/tmp/photos/2017_trip.jpg\r\n";
    for (int i = 0; i < 201; ++i) {
        const auto start = std::chrono::steady_clock::now();
        log.append(line);
        times.push_back(secondsSince(start));
    }
    std::nth_element(times.begin(), times.begin() + 100, times.end());
    return times[100];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string state = bench::makeTempFolder("state");
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    const int files = envInt("BATCH_FILES", 100000);
    // BATCH_ROOT puts both trees on another file system (a FUSE mount, say).
    if (const char* root = std::getenv("BATCH_ROOT"); root && *root) setenv("TMPDIR", root, 1);
    const int folders = std::max(1, files / 1000);
    const std::string programLog = renameLogPath();
    unlink(programLog.c_str());
    // The bare loop's records go beside the program's, on the same file system.
    const std::string bareLog = programLog + ".bare";
    unlink(bareLog.c_str());

    const std::string windowRoot = bench::makeTempFolder("batch");
    const std::vector<std::string> windowPaths = buildFlatTree(windowRoot, files, folders);
    const std::string bareRoot = bench::makeTempFolder("bare");
    const std::vector<std::string> barePaths = buildFlatTree(bareRoot, files, folders);

    // Each run starts on a settled file system: what the one before wrote (the trees' creation,
    // in the scale run the removal of a million files) is written back first. The machine is
    // shared: each figure is the best of a few rounds, the batch's and the bare loop's alike.
    MainWindow window;
    listAndChoose(window, windowRoot, files);
    EventGaps gaps;
    const int rounds = std::max(1, envInt("BATCH_ROUNDS", 5));
    double bare = 1e9, batch = 1e9, bareUndo = 1e9, undo = 1e9, longestGapMs = 0;
    double recordBytes = 0;
    for (int round = 0; round < rounds; ++round) {
        sync();
        bare = std::min(bare, bareRenames(barePaths, bareLog, false));
        sync();
        batch = std::min(batch, windowBatch(window, gaps));
        longestGapMs = std::max(longestGapMs, gaps.longestMs());
        recordBytes = double(window.lastBatch().bytes()) / files;
        sync();
        bareUndo = std::min(bareUndo, bareRenames(barePaths, bareLog, true));
        sync();
        undo = std::min(undo, windowUndo(window, files, windowPaths.front()));
    }
    unlink(programLog.c_str());
    unlink(bareLog.c_str());
    double historyBytesPerRow = 0;
    {
        RenameHistory history(state + "/vantorel");
        const int64_t rows = history.rowCount();
        if (rows > 0) historyBytesPerRow = double(history.usedBytes()) / double(rows);
    }
    std::printf("batch s: %.3f\nbare s: %.3f\n", batch, bare);
    std::printf("batch/bare: %.2f\n", batch / bare);
    std::printf("batch gap ms: %.0f\n", longestGapMs);
    std::printf("undo s: %.3f\nbare undo s: %.3f\n", undo, bareUndo);
    std::printf("undo/bare: %.2f\n", undo / bareUndo);
    std::printf("undo bytes/row: %.1f\n", recordBytes);
    std::printf("history bytes/row: %.1f\n", historyBytesPerRow);

    const std::string logs = bench::makeTempFolder("log");
    const std::string big = logs + "/big.ini";
    {
        const int fd = open(big.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const std::string chunk(1 << 20, 'x');
        for (int i = 0; i < 50; ++i) {
            if (write(fd, chunk.data(), chunk.size()) < 0) std::perror("write");
        }
        close(fd);
    }
    const double toBig = appendSeconds(big);
    const double toEmpty = appendSeconds(logs + "/empty.ini");
    std::printf("append 50MB/empty: %.2f\n", toBig / toEmpty);

    bench::removeTree(windowRoot);
    bench::removeTree(bareRoot);
    bench::removeTree(logs);
    bench::removeTree(state);
    return 0;
}
