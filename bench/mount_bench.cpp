// On a mount whose every call takes a while (bench/delay_mount, a NAS stand-in): the window's
// batch (AddSuffix "_v2" over photo_NNNN.jpg, listed with Find) against a plain loop of the same
// renames (statx beneath a held folder, renameat2 without replace, one O_APPEND record to a
// local log), each on its own copy of the tree, with the calls the mount served for each.
//
// MOUNT_ROOT      a folder on the mount, where the trees go (required)
// MOUNT_BACKING   the same folder below the mount: the trees are made there, at local speed
// MOUNT_PID       the mount's daemon, asked for its counts with SIGUSR1
// MOUNT_COUNTS    the file it writes them to
// MOUNT_FILES, MOUNT_FOLDERS        the loop's tree (2000 files over 20 folders)
// MOUNT_BATCH_FILES                 the window's tree, when it must be smaller (MOUNT_FILES)
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "bench/bench_tree.h"
#include "filelist/file_list.h"
#include "platform/log_file.h"
#include "ui/main_window.h"

namespace {

using bench::envInt;
using bench::secondsSince;
using Counts = std::map<std::string, unsigned long long>;

std::string envText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The mount's counts: it writes them on SIGUSR1, with a sequence number that tells a fresh
// file from the one before. Empty when no mount was named.
Counts readCountsFile(const std::string& path) {
    Counts counts;
    std::ifstream in(path);
    std::string name;
    unsigned long long value = 0;
    while (in >> name >> value) counts[name] = value;
    return counts;
}

Counts mountCounts() {
    const std::string path = envText("MOUNT_COUNTS");
    const int pid = envInt("MOUNT_PID", 0);
    if (path.empty() || pid <= 0) return {};
    const unsigned long long before = readCountsFile(path)["seq"];
    if (kill(pid, SIGUSR1) != 0) {
        std::perror("kill MOUNT_PID");
        std::exit(2);
    }
    const auto start = std::chrono::steady_clock::now();
    while (secondsSince(start) < 10) {
        Counts counts = readCountsFile(path);
        if (counts["seq"] > before) return counts;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fprintf(stderr, "the mount did not write its counts to %s\n", path.c_str());
    std::exit(2);
}

// Waits until the mount has served no call for a while: what the window does after typing (its
// dry run of the new names) must be over before the click, as it is when a person clicks.
Counts settledCounts() {
    Counts last = mountCounts();
    if (last.empty()) return last;
    for (int quiet = 0; quiet < 3;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QApplication::processEvents();
        Counts now = mountCounts();
        quiet = now["total"] == last["total"] ? quiet + 1 : 0;
        last = now;
    }
    return last;
}

Counts difference(const Counts& after, const Counts& before) {
    Counts d;
    for (const auto& [name, value] : after) {
        if (name == "seq") continue;
        const auto it = before.find(name);
        d[name] = value - (it == before.end() ? 0 : it->second);
    }
    return d;
}

std::string photoName(int i, const char* tail) {
    char name[64];
    std::snprintf(name, sizeof name, "photo_%04d%s", i, tail);
    return name;
}

std::string folderOf(int i, int folders) {
    return "dir" + std::to_string(i % folders);
}

// A tree of files photo_NNNN.jpg spread over folders dirK, made below the mount when the
// backing folder is known (the mount's delay is not what is measured here). Gives its path on
// the mount.
std::string buildTree(const char* tag, int files, int folders) {
    const std::string root = envText("MOUNT_ROOT");
    const std::string backing = envText("MOUNT_BACKING");
    std::string made = (backing.empty() ? root : backing) + "/" + tag + "-XXXXXX";
    if (!mkdtemp(made.data())) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    for (int f = 0; f < folders; ++f) mkdir((made + "/" + folderOf(f, folders)).c_str(), 0755);
    for (int i = 0; i < files; ++i)
        bench::makeFile(made + "/" + folderOf(i, folders) + "/" + photoName(i, ".jpg"));
    return root + made.substr(made.rfind('/'));
}

// Moves name to newName beneath the folder without replacing an entry: renameat2 (no replace);
// where the file system refuses the flag, a hard link and an unlink; without hard links, an
// exclusive placeholder that a rename then takes. 0 or the errno of the last call.
int moveAt(int folder, const char* name, const char* newName) {
    if (syscall(SYS_renameat2, folder, name, folder, newName, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (linkat(folder, name, folder, newName, 0) == 0)
        return unlinkat(folder, name, 0) == 0 ? 0 : errno;
    if (errno == EEXIST || errno == ENOENT) return errno;
    const int placeholder = openat(folder, newName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (placeholder < 0) return errno;
    close(placeholder);
    return renameat(folder, name, folder, newName) == 0 ? 0 : errno;
}

// The plain loop over the tree: each folder opened once, then for each file a statx beneath its
// folder, the move, and its record appended to the local log.
double plainLoop(const std::string& tree, int files, int folders, const std::string& logPath) {
    const auto start = std::chrono::steady_clock::now();
    const int log = open(logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    std::vector<int> held;
    for (int f = 0; f < folders; ++f) {
        held.push_back(
            open((tree + "/" + folderOf(f, folders)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (held.back() < 0) {
            std::perror("open folder");
            std::exit(1);
        }
    }
    int failed = 0;
    for (int i = 0; i < files; ++i) {
        const int folder = held[static_cast<std::size_t>(i % folders)];
        const std::string name = photoName(i, ".jpg");
        const std::string newName = photoName(i, "_v2.jpg");
        struct statx sx;
        if (statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) != 0 ||
            moveAt(folder, name.c_str(), newName.c_str()) != 0) {
            ++failed;
            continue;
        }
        const std::string folderPath = tree + "/" + folderOf(i, folders) + "/";
        const std::string record =
            folderPath + name + "\xE2\x86\x92" + folderPath + newName + "\r\n";
        if (write(log, record.data(), record.size()) < 0) std::perror("write");
    }
    for (int fd : held) close(fd);
    close(log);
    const double seconds = secondsSince(start);
    // A baseline that moved nothing would measure nothing.
    if (failed > 0) {
        std::fprintf(stderr, "the plain loop could not move %d of %d files\n", failed, files);
        std::exit(1);
    }
    return seconds;
}

// The window's batch over the tree: listed with Find, AddSuffix "_v2", and only the click on
// Rename timed. The counts are taken around the click alone; Find's and those of the dry run
// after typing are given apart.
double windowBatch(const std::string& tree, int files, Counts& findCalls, Counts& dryRunCalls,
                   Counts& batchCalls) {
    MainWindow window;
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("FolderEdit"))
        ->setText(QString::fromStdString(tree));
    const Counts beforeFind = settledCounts();
    window.findChild<QPushButton*>(QStringLiteral("FindButton"))->click();
    const Counts afterFind = mountCounts();
    findCalls = difference(afterFind, beforeFind);
    if (window.fileList().rowCount() != files) {
        std::fprintf(stderr, "listed %d of %d files\n", window.fileList().rowCount(), files);
        std::exit(1);
    }
    window
        .findChild<QRadioButton*>(
            QStringLiteral("ModeButton%1").arg(static_cast<int>(RenameMode::AddSuffix)))
        ->click();
    window.findChild<QLineEdit*>(QStringLiteral("PrimaryEdit"))->setText(QStringLiteral("_v2"));
    QApplication::processEvents();

    const Counts before = settledCounts();
    dryRunCalls = difference(before, afterFind);
    const auto start = std::chrono::steady_clock::now();
    window.findChild<QPushButton*>(QStringLiteral("RenameButton"))->click();
    const double seconds = secondsSince(start);
    batchCalls = difference(mountCounts(), before);
    if (window.fileList().rowCount() != 0) {
        std::fprintf(stderr, "the batch left %d of %d rows\n", window.fileList().rowCount(), files);
        std::exit(1);
    }
    return seconds;
}

// The tree's own path below the mount where that is known, else its path on the mount.
std::string belowMount(const std::string& tree) {
    const std::string backing = envText("MOUNT_BACKING");
    return backing.empty() ? tree : backing + tree.substr(tree.rfind('/'));
}

// Every file of the tree under its new name, none under the old one: looked at below the mount,
// where each look does not wait (through it, the check took longer than the loop).
void checkRenamed(const std::string& tree, int files, int folders, const char* who) {
    const std::string below = belowMount(tree);
    int wrong = 0;
    for (int i = 0; i < files; ++i) {
        const std::string folder = below + "/" + folderOf(i, folders) + "/";
        if (access((folder + photoName(i, "_v2.jpg")).c_str(), F_OK) != 0 ||
            access((folder + photoName(i, ".jpg")).c_str(), F_OK) == 0)
            ++wrong;
    }
    if (wrong > 0) {
        std::fprintf(stderr, "%s: %d of %d files not under their new name\n", who, wrong, files);
        std::exit(1);
    }
}

void printPerRow(const char* part, const Counts& calls, int files) {
    for (const auto& [name, value] : calls) {
        if (name == "total" || value == 0) continue;
        std::printf("mount %s/row %s: %.2f\n", name.c_str(), part, double(value) / files);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (envText("MOUNT_ROOT").empty()) {
        std::fprintf(stderr, "MOUNT_ROOT must name a folder on the mount\n");
        return 2;
    }
    // The window's state and log stay local: only the renames are to reach the mount.
    const std::string state = bench::makeTempFolder("state");
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    const int files = std::max(1, envInt("MOUNT_FILES", 2000));
    const int folders = std::max(1, envInt("MOUNT_FOLDERS", 20));
    const int batchFiles = std::max(1, envInt("MOUNT_BATCH_FILES", files));
    const std::string programLog = renameLogPath();
    const std::string loopLog = programLog + ".loop";
    unlink(programLog.c_str());
    unlink(loopLog.c_str());

    const std::string loopTree = buildTree("loop", files, folders);
    const std::string batchTree = buildTree("batch", batchFiles, folders);

    const Counts beforeLoop = mountCounts();
    const double loop = plainLoop(loopTree, files, folders, loopLog);
    const Counts loopCalls = difference(mountCounts(), beforeLoop);
    checkRenamed(loopTree, files, folders, "the plain loop");

    Counts findCalls, dryRunCalls, batchCalls;
    const double batch = windowBatch(batchTree, batchFiles, findCalls, dryRunCalls, batchCalls);
    checkRenamed(batchTree, batchFiles, folders, "the window's batch");

    std::printf("files loop: %d\nfiles batch: %d\n", files, batchFiles);
    std::printf("loop files/s: %.1f\nbatch files/s: %.1f\n", files / loop, batchFiles / batch);
    // Per file, so that a batch over fewer files still compares.
    std::printf("mount batch/loop speed: %.2f\n", (loop / files) / (batch / batchFiles));
    if (!loopCalls.empty()) {
        std::printf("mount calls/row batch: %.2f\n", double(batchCalls["total"]) / batchFiles);
        std::printf("mount calls/row loop: %.2f\n", double(loopCalls.at("total")) / files);
        std::printf("mount calls/row find: %.2f\n", double(findCalls["total"]) / batchFiles);
        printPerRow("batch", batchCalls, batchFiles);
        printPerRow("loop", loopCalls, files);
        printPerRow("find", findCalls, batchFiles);
        std::printf("mount calls/row dry run: %.2f\n", double(dryRunCalls["total"]) / batchFiles);
    }

    unlink(programLog.c_str());
    unlink(loopLog.c_str());
    // Removed below the mount where it is known: through it, each unlink would wait too.
    for (const std::string& tree : {loopTree, batchTree}) bench::removeTree(belowMount(tree));
    bench::removeTree(state);
    return 0;
}
