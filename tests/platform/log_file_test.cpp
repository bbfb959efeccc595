#include "platform/log_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform_fixture.h"

namespace {

// A record line in the program's code page, and the same line as it lies on disk.
const std::string kLine = "/d/\xCE\xC4.txt\xA1\xFA/d/x_\xCE\xC4.txt\r\n";
const std::string kLineOnDisk = "/d/\xE6\x96\x87.txt\xE2\x86\x92/d/x_\xE6\x96\x87.txt\r\n";

class LogFileTest : public testing::Test {
protected:
    TempFolder temp;
    const std::string logPath = temp.path("\xE6\x97\xA5\xE5\xBF\x97.ini");
};

TEST_F(LogFileTest, FirstAppendCreatesTheFileWithOneUtf8Line) {
    RenameLogFile log(logPath);
    EXPECT_TRUE(log.append(kLine));
    EXPECT_EQ(TempFolder::readFile(logPath), kLineOnDisk);
}

TEST_F(LogFileTest, AppendLeavesEarlierBytesAsTheyAre) {
    const std::vector<std::string> earlier = {
        "",
        "one line\r\n",
        "a last line without its end",
        "bytes that are not UTF-8 \xFF\xFE and GB18030 \xA1\xFA\r\n",
        std::string("\0zero\0", 6),
    };
    for (const std::string& before : earlier) {
        ASSERT_TRUE(TempFolder::writeFile(logPath, before));
        RenameLogFile log(logPath);
        EXPECT_TRUE(log.append(kLine));
        EXPECT_TRUE(log.append("second\r\n"));
        EXPECT_EQ(TempFolder::readFile(logPath), before + kLineOnDisk + "second\r\n");
    }
}

TEST_F(LogFileTest, UndecodableBytesAreKeptAsReplacementCharacters) {
    RenameLogFile log(logPath);
    EXPECT_TRUE(log.append("/d/\xFF\xA1\xFA/d/\x81\r\n"));
    EXPECT_EQ(TempFolder::readFile(logPath), "/d/\xEF\xBF\xBD\xE2\x86\x92/d/\xEF\xBF\xBD\r\n");
}

TEST_F(LogFileTest, LogThatCannotBeWrittenFailsQuietly) {
    temp.folder("is_a_folder");
    const std::string fifo = temp.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path :
         {temp.path("is_a_folder"), temp.path("missing/log.ini"), fifo, std::string()}) {
        RenameLogFile log(path);
        EXPECT_FALSE(log.append(kLine)) << path;  // a FIFO without reader must not hang
    }
    EXPECT_FALSE(TempFolder::exists(temp.path("missing")));
}

TEST_F(LogFileTest, ReadOnlyFolderOrFileFailsQuietly) {
    chmod(temp.root().c_str(), 0755);
    const std::string readOnly = temp.folder("read_only", 0755);
    const std::string existing = temp.file("read_only/existing.ini", "kept\r\n");
    chmod(existing.c_str(), 0444);
    chmod(readOnly.c_str(), 0555);
    const int result = runInChild(
        [&] {
            RenameLogFile created(readOnly + "/new.ini");
            RenameLogFile appended(existing);
            return !created.append(kLine) && !appended.append(kLine) ? 0 : 1;
        },
        true);
    chmod(readOnly.c_str(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(TempFolder::exists(readOnly + "/new.ini"));
    EXPECT_EQ(TempFolder::readFile(existing), "kept\r\n");
}

// A log at the file size limit loses the record, never the process or a byte written before.
TEST_F(LogFileTest, FileSizeLimitCutsTheBrokenLineBack) {
    const std::string before = "earlier record\r\nlast line without end";
    for (const rlim_t room : {rlim_t{0}, rlim_t{5}}) {
        ASSERT_TRUE(TempFolder::writeFile(logPath, before));
        const int result = runInChild([&] {
            ignoreFileSizeSignal();
            const rlimit limit{before.size() + room, before.size() + room};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
            RenameLogFile log(logPath);
            return log.append(kLine) ? 1 : 0;
        });
        EXPECT_EQ(result, 0) << "room " << room << " (-1: killed by a signal)";
        EXPECT_EQ(TempFolder::readFile(logPath), before) << "room " << room;
    }
}

// The log's name on disk, in UTF-8.
const std::string kLogName =
    "\xE4\xB8\xB4\xE6\x97\xB6\xE6\x97\xA5\xE5\xBF\x97\xE6\x96\x87\xE4\xBB\xB6"
    "\xEF\xBC\x8C\xE8\x8B\xA5\xE4\xB8\x8D\xE7\x94\xA8\xE8\xAF\xB7\xE5\x88\xA0"
    "\xE9\x99\xA4\xE5\x8D\xB3\xE5\x8F\xAF.ini";

mode_t folderMode(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? info.st_mode & 07777 : 0;
}

// An installed copy has no log beside it: the user's folder is made, private, at the first
// record and not before, with the folders above it that are missing.
TEST_F(LogFileTest, InstalledCopyMakesItsPrivateFolderAtTheFirstRecord) {
    const std::string userFolder = temp.path("home/.local/state/vantorel");
    RenameLogFile log(LogLocation{std::string(), userFolder});
    EXPECT_FALSE(TempFolder::exists(temp.path("home")));
    EXPECT_TRUE(log.append(kLine));
    EXPECT_TRUE(log.append(kLine));
    EXPECT_EQ(TempFolder::readFile(userFolder + "/" + kLogName), kLineOnDisk + kLineOnDisk);
    for (const std::string& folder : {temp.path("home"), temp.path("home/.local"),
                                      temp.path("home/.local/state"), userFolder}) {
        EXPECT_EQ(folderMode(folder), 0700u) << folder;
    }
}

TEST_F(LogFileTest, UserFolderThatCannotBeMadeLosesTheRecordQuietly) {
    temp.file("home", "a file where a folder should be");
    RenameLogFile log(LogLocation{std::string(), temp.path("home/.local/state/vantorel")});
    EXPECT_FALSE(log.append(kLine));
    RenameLogFile nowhere(LogLocation{std::string(), std::string()});
    EXPECT_FALSE(nowhere.append(kLine));
}

// A copy whose folder can be written keeps its log there; only a folder that refuses writing
// sends the records to the user's folder. A log that is itself read-only is not such a folder.
TEST_F(LogFileTest, PortableCopyFallsBackOnlyWhenItsFolderCannotBeWritten) {
    chmod(temp.root().c_str(), 0755);
    const std::string home = temp.folder("home", 0777);
    const std::string userFolder = home + "/state/vantorel";
    const std::string writable = temp.folder("writable", 0777);
    const std::string readOnly = temp.folder("read_only", 0555);
    const std::string readOnlyLog = temp.file("writable/read_only.ini", "kept\r\n");
    chmod(readOnlyLog.c_str(), 0444);
    const int result = runInChild(
        [&] {
            RenameLogFile beside(LogLocation{writable + "/" + kLogName, userFolder});
            if (!beside.append(kLine)) return 1;
            if (TempFolder::exists(userFolder)) return 2;
            RenameLogFile logReadOnly(LogLocation{readOnlyLog, userFolder});
            if (logReadOnly.append(kLine) || TempFolder::exists(userFolder)) return 3;
            RenameLogFile fallback(LogLocation{readOnly + "/" + kLogName, userFolder});
            return fallback.append(kLine) ? 0 : 4;
        },
        true);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TempFolder::readFile(writable + "/" + kLogName), kLineOnDisk);
    EXPECT_EQ(TempFolder::readFile(readOnlyLog), "kept\r\n");
    EXPECT_FALSE(TempFolder::exists(readOnly + "/" + kLogName));
    EXPECT_EQ(TempFolder::readFile(userFolder + "/" + kLogName), kLineOnDisk);
    EXPECT_EQ(folderMode(userFolder), 0700u);
}

}  // namespace
