#include "filelist/scan_walk.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "../common/temp_folder.h"
#include "filelist/file_list.h"
#include "filelist/folder_scan.h"
#include "list_rows.h"

namespace {

// The walk on the calling thread, its stream taken as the rows an empty mark lists.
class RowsSink : public ScanSink {
public:
    Rows rows;
    void folder(std::string_view text) override { folder_ = text; }
    void file(std::string_view name, bool) override {
        rows.emplace_back(std::string(name), folder_ + std::string(name));
    }
    bool cancelled() override { return false; }

private:
    std::string folder_;
};

class Hooks : public ScanHooks {
public:
    int pumps = 0;
    int stopAtPump = 0;  // 0: never
    ByteText markText() override { return ByteText(); }
    void processPendingEvents() override { ++pumps; }
    bool stopRequested() override { return stopAtPump > 0 && pumps >= stopAtPump; }
};

class ScanWalk : public testing::Test {
protected:
    // Nested folders, links to files and folders, names that are not UTF-8 and folders large
    // enough that the stream crosses from batch to batch inside one folder's names.
    void SetUp() override {
        tree.folder("a");
        tree.folder("a/b");
        tree.folder("a/b/c");
        tree.folder("a/.hidden");
        tree.folder("big");
        tree.folder("big/inner");
        tree.folder("bad\xff");
        tree.folder("\xe7\x85\xa7");
        for (int i = 0; i < 3000; ++i) tree.file("big/f" + std::to_string(i));
        for (int i = 0; i < 700; ++i)
            tree.file("big/inner/" + std::string(40, 'n') + std::to_string(i));
        for (const char* file : {"top", "a/x", "a/b/y", "a/b/c/z", "a/.hidden/h", "bad\xff/w",
                                 "a/b/\xff", "\xe7\x85\xa7/\xe7\x89\x87", "a/\xe7\x89\x87\xc3"}) {
            tree.file(file);
        }
        tree.link("a/to_b", "b");
        tree.link("a/to_x", "x");
        tree.link("a/loop", "..");
        tree.link("dangling", "nowhere");
    }
    TempFolder tree;
};

TEST_F(ScanWalk, TheScanOnASecondThreadListsWhatTheWalkOnThisOneGives) {
    const ByteText folder(tree.root() + "/");
    RowsSink walked;
    walkFolders(folder, walked);
    ASSERT_GT(walked.rows.size(), 3700u);

    FileList list;
    Hooks hooks;
    scanFolder(folder, list, hooks);
    EXPECT_EQ(rowsOf(list), walked.rows);
    EXPECT_EQ(hooks.pumps, static_cast<int>(walked.rows.size()));
    // What the walk leaves out, whichever thread walks.
    for (const auto& [name, path] : walked.rows) {
        EXPECT_EQ(path.find("/.hidden/"), std::string::npos) << path;
        EXPECT_EQ(path.find("/to_b/"), std::string::npos) << path;
        EXPECT_EQ(path.find("/loop/"), std::string::npos) << path;
        EXPECT_EQ(path.find('\xff'), std::string::npos) << path;
    }
}

// A stop deep inside a large folder ends the scan there, its reader thread included, with
// nothing of that folder listed.
TEST_F(ScanWalk, AStopInsideALargeFolderEndsTheScanThere) {
    const ByteText folder(tree.root() + "/");
    RowsSink walked;
    walkFolders(folder, walked);
    for (const int stopAt : {1, 2500, 3300}) {
        FileList list;
        Hooks hooks;
        hooks.stopAtPump = stopAt;
        scanFolder(folder, list, hooks);
        EXPECT_EQ(hooks.pumps, stopAt);
        // Rows only of the folders finished before the stop, in the walk's order.
        const Rows rows = rowsOf(list);
        ASSERT_LE(rows.size(), static_cast<std::size_t>(stopAt));
        EXPECT_EQ(rows, Rows(walked.rows.begin(), walked.rows.begin() + rows.size())) << stopAt;
    }
}

// Where the system gives the program no thread, the scan walks on the window's thread and
// lists the same rows. Runs in a child as nobody, since root may start threads past any limit.
TEST_F(ScanWalk, WithoutASecondThreadTheScanListsTheSameRows) {
    const ByteText folder(tree.root() + "/");
    RowsSink walked;
    walkFolders(folder, walked);
    chmod(tree.root().c_str(), 0755);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(98);
        const rlimit none{1, 1};
        if (setrlimit(RLIMIT_NPROC, &none) != 0) _exit(97);
        try {
            FileList list;
            Hooks hooks;
            scanFolder(folder, list, hooks);
            _exit(rowsOf(list) == walked.rows ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the scan crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
