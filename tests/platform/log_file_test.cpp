#include "platform/log_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/rename_log.h"
#include "platform/code_page.h"
#include "platform/log_place.h"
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

LogPlace state(const std::string& folder) {
    return {LogPlaceKind::StateFolder, folder, kLogName};
}
LogPlace own(const std::string& folder) {
    return {LogPlaceKind::OwnFolder, folder, kLogName};
}
LogPlace beside(const std::string& folder) {
    return {LogPlaceKind::BesideProgram, folder, kLogName};
}

// An installed copy has no log beside it: the user's folder is made, private, at the first
// record and not before, with the folders above it that are missing.
TEST_F(LogFileTest, InstalledCopyMakesItsPrivateFolderAtTheFirstRecord) {
    const std::string userFolder = temp.path("home/.local/state/vantorel");
    RenameLogFile log(LogLocation{state(userFolder)});
    EXPECT_FALSE(TempFolder::exists(temp.path("home")));
    EXPECT_TRUE(log.append(kLine));
    EXPECT_TRUE(log.append(kLine));
    EXPECT_EQ(TempFolder::readFile(userFolder + "/" + kLogName), kLineOnDisk + kLineOnDisk);
    for (const std::string& folder : {temp.path("home"), temp.path("home/.local"),
                                      temp.path("home/.local/state"), userFolder}) {
        EXPECT_EQ(folderMode(folder), 0700u) << folder;
    }
}

TEST_F(LogFileTest, NoPlaceThatCanBeMadeLosesTheRecordQuietly) {
    temp.file("home", "a file where a folder should be");
    RenameLogFile log(LogLocation{state(temp.path("home/.local/state/vantorel")),
                                  own(temp.path("home/.vantorel"))});
    EXPECT_FALSE(log.append(kLine));
    EXPECT_EQ(log.place(), nullptr);
    RenameLogFile nowhere(LogLocation{});
    EXPECT_FALSE(nowhere.append(kLine));
}

void makeFolder(const std::string& path, mode_t mode) {
    ASSERT_EQ(mkdir(path.c_str(), mode), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// The log beside the program takes the records only where no one but the user can rename a
// file to its name, and only when it can be written; else the state folder takes them. Tried
// as nobody, whose folders they are unless the case says otherwise.
TEST_F(LogFileTest, LogBesideTheProgramOnlyWhereNoOneElseCanRenameIntoIt) {
    if (geteuid() != 0) GTEST_SKIP() << "trying permissions as another user needs root";
    chmod(temp.root().c_str(), 0755);
    struct Case {
        const char* what;
        mode_t mode;
        std::function<void(const std::string& folder)> put;  // may be empty
        bool beside;
    };
    const auto chownTo = [](uid_t user) {
        return
            [user](const std::string& folder) { ASSERT_EQ(chown(folder.c_str(), user, user), 0); };
    };
    const auto logAs = [](mode_t mode) {
        return [mode](const std::string& folder) {
            const std::string log = folder + "/" + kLogName;
            ASSERT_TRUE(TempFolder::writeFile(log, "kept\r\n"));
            ASSERT_EQ(chown(log.c_str(), 65534, 65534), 0);
            ASSERT_EQ(chmod(log.c_str(), mode), 0);
        };
    };
    const Case cases[] = {
        {"the user's own folder", 0755, {}, true},
        {"the user's, written by the user alone", 0700, {}, true},
        // Others may make entries there: the place itself must be the user's alone.
        {"sticky and writable by all", 01777, {}, false},
        {"an existing log of the user's", 0755, logAs(0600), true},
        {"group-writable", 0775, {}, false},
        {"writable by others", 0757, {}, false},
        {"another user's folder, though sticky", 01777, chownTo(0), false},
        {"read-only", 0555, {}, false},
        {"a read-only log", 0755, logAs(0444), false},
        {"a folder at the log's name", 0755,
         [](const std::string& folder) { makeFolder(folder + "/" + kLogName, 0755); }, false},
        {"a FIFO at the log's name", 0755,
         [](const std::string& folder) {
             ASSERT_EQ(mkfifo((folder + "/" + kLogName).c_str(), 0666), 0);
         },
         false},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string app = temp.folder("app" + std::to_string(++serial), 0755);
        const std::string home = temp.folder("home" + std::to_string(serial), 0700);
        ASSERT_EQ(chown(app.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(home.c_str(), 65534, 65534), 0);
        if (c.put) c.put(app);
        ASSERT_EQ(chmod(app.c_str(), c.mode), 0);
        struct stat entry;
        const bool plainLog =
            lstat((app + "/" + kLogName).c_str(), &entry) == 0 && S_ISREG(entry.st_mode);
        const std::optional<std::string> logBefore =
            plainLog ? TempFolder::readFile(app + "/" + kLogName) : std::nullopt;
        const LogLocation places{beside(app), state(home + "/state/vantorel")};
        const int result = runInChild(
            [&] {
                const LogPlace* forecast = forecastLogPlace(places);
                RenameLogFile log(places);
                if (!log.append(kLine) || log.place() == nullptr) return 1;
                // The forecast names the place the records then went to.
                return forecast == nullptr || forecast->kind != log.place()->kind ? 2 : 0;
            },
            true);
        EXPECT_EQ(result, 0);
        chmod(app.c_str(), 0755);
        if (c.beside) {
            EXPECT_EQ(TempFolder::readFile(app + "/" + kLogName),
                      logBefore.value_or("") + kLineOnDisk);
            EXPECT_FALSE(TempFolder::exists(home + "/state"));
        } else {
            if (logBefore) {
                EXPECT_EQ(TempFolder::readFile(app + "/" + kLogName), logBefore);
            }
            EXPECT_EQ(TempFolder::readFile(home + "/state/vantorel/" + kLogName), kLineOnDisk);
        }
    }
}

// A private place is private all the way up: a folder above it that others can write (without
// the sticky bit) could swap it for another; a sticky one above is fine.
TEST_F(LogFileTest, LogBesideTheProgramOnlyWhereEveryFolderAboveIsPrivate) {
    if (geteuid() != 0) GTEST_SKIP() << "trying permissions as another user needs root";
    chmod(temp.root().c_str(), 0755);
    struct Case {
        const char* what;
        mode_t parentMode;
        uid_t parentOwner;
        bool beside;
    };
    const Case cases[] = {
        {"a parent of the user's", 0755, 65534, true},
        {"a sticky parent open to all", 01777, 0, true},
        {"a parent open to all", 0777, 65534, false},
        {"a group-writable parent", 0775, 65534, false},
        {"a parent of another user's", 0755, 1234, false},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string parent = temp.folder("up" + std::to_string(++serial), 0755);
        const std::string app = temp.folder("up" + std::to_string(serial) + "/app", 0755);
        const std::string home = temp.folder("uphome" + std::to_string(serial), 0700);
        ASSERT_EQ(chown(app.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(home.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(parent.c_str(), c.parentOwner, c.parentOwner), 0);
        ASSERT_EQ(chmod(parent.c_str(), c.parentMode), 0);
        const LogLocation places{beside(app), state(home + "/state/vantorel")};
        const int result = runInChild(
            [&] {
                RenameLogFile log(places);
                if (!log.append(kLine) || log.place() == nullptr) return 1;
                return log.place()->kind == LogPlaceKind::BesideProgram ? 10 : 20;
            },
            true);
        EXPECT_EQ(result, c.beside ? 10 : 20);
    }
}

mode_t fileMode(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The rename history is private whatever the umask, beside the program and in the user's folder.
TEST_F(LogFileTest, NewLogIsPrivateWhateverTheUmask) {
    const std::string userFolder = temp.path("state/vantorel");
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        const mode_t before = umask(mask);
        {
            RenameLogFile beside(logPath);
            RenameLogFile installed(LogLocation{state(userFolder)});
            EXPECT_TRUE(beside.append(kLine));
            EXPECT_TRUE(installed.append(kLine));
        }
        umask(before);
        EXPECT_EQ(fileMode(logPath), 0600u);
        EXPECT_EQ(fileMode(userFolder + "/" + kLogName), 0600u);
        unlink(logPath.c_str());
        unlink((userFolder + "/" + kLogName).c_str());
    }
    // An existing log keeps the mode its owner gave it.
    ASSERT_TRUE(TempFolder::writeFile(logPath, "kept\r\n"));
    chmod(logPath.c_str(), 0640);
    RenameLogFile log(logPath);
    EXPECT_TRUE(log.append(kLine));
    EXPECT_EQ(fileMode(logPath), 0640u);
}

// Anyone who can write a portable copy's folder can put a name of their choice where the log
// goes. A link of someone else's, a second name of another file, or a file of someone else's
// is never written: the records go to the user's folder, and that file is left as it was.
TEST_F(LogFileTest, LogNameThatIsNotTheUsersOwnFileSendsRecordsToTheUserFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const std::string folder = temp.folder("app");
    const std::string userFolder = temp.path("state/vantorel");
    const std::string log = folder + "/" + kLogName;
    const std::string bashrc = temp.path("bashrc");
    struct Case {
        const char* what;
        std::function<void()> put;
        bool followed;  // the user's own link is the user's choice and is followed
    };
    const Case cases[] = {
        {"another user's link",
         [&] {
             ASSERT_EQ(symlink(bashrc.c_str(), log.c_str()), 0);
             ASSERT_EQ(lchown(log.c_str(), 65534, 65534), 0);
         },
         false},
        {"another user's dangling link",
         [&] {
             ASSERT_EQ(symlink(temp.path("made_by_the_link").c_str(), log.c_str()), 0);
             ASSERT_EQ(lchown(log.c_str(), 65534, 65534), 0);
         },
         false},
        {"a hard link", [&] { ASSERT_EQ(link(bashrc.c_str(), log.c_str()), 0); }, false},
        {"another user's file",
         [&] {
             ASSERT_TRUE(TempFolder::writeFile(log, "theirs\r\n"));
             ASSERT_EQ(chown(log.c_str(), 65534, 65534), 0);
             chmod(log.c_str(), 0666);
         },
         false},
        {"the user's own link", [&] { ASSERT_EQ(symlink(bashrc.c_str(), log.c_str()), 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TempFolder::writeFile(bashrc, "export A=1\n"));
        c.put();
        const std::optional<std::string> logBefore = TempFolder::readFile(log);
        {
            RenameLogFile file(LogLocation{beside(folder), state(userFolder)});
            EXPECT_TRUE(file.append(kLine));
            EXPECT_TRUE(file.append(kLine));
        }
        if (c.followed) {
            EXPECT_EQ(TempFolder::readFile(bashrc), "export A=1\n" + kLineOnDisk + kLineOnDisk);
            EXPECT_FALSE(TempFolder::exists(userFolder + "/" + kLogName));
        } else {
            EXPECT_EQ(TempFolder::readFile(bashrc), "export A=1\n");
            EXPECT_EQ(TempFolder::readFile(log), logBefore);
            EXPECT_FALSE(TempFolder::exists(temp.path("made_by_the_link")));
            EXPECT_EQ(TempFolder::readFile(userFolder + "/" + kLogName), kLineOnDisk + kLineOnDisk);
        }
        unlink(log.c_str());
        unlink((userFolder + "/" + kLogName).c_str());
    }
}

// A state folder that is a link, another user's, or writable by others is not used: the
// records go to a folder the program makes for itself in the user's home, and should that one
// be refused too (it lies in another user's folder, or is theirs), to none at all.
TEST_F(LogFileTest, StateFolderThatIsNotPrivateSendsRecordsToAFolderOfTheProgramsOwn) {
    const std::string elsewhere = temp.folder("elsewhere", 0700);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        bool needsRoot;
    };
    const Case cases[] = {
        {"a link to a private folder",
         [&](const std::string& folder) {
             ASSERT_EQ(symlink(elsewhere.c_str(), folder.c_str()), 0);
         },
         false},
        {"group-writable", [](const std::string& folder) { makeFolder(folder, 0770); }, false},
        {"writable by others", [](const std::string& folder) { makeFolder(folder, 0703); }, false},
        {"another user's",
         [](const std::string& folder) {
             makeFolder(folder, 0700);
             ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
         },
         true},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && geteuid() != 0) continue;
        const std::string home = temp.folder("home" + std::to_string(++serial), 0755);
        const std::string stateFolder = home + "/vantorel";
        const std::string ownFolder = home + "/.vantorel";
        c.make(stateFolder);
        {
            RenameLogFile log(LogLocation{state(stateFolder), own(ownFolder)});
            EXPECT_TRUE(log.append(kLine));
            ASSERT_NE(log.place(), nullptr);
            EXPECT_EQ(log.place()->kind, LogPlaceKind::OwnFolder);
        }
        EXPECT_FALSE(TempFolder::exists(stateFolder + "/" + kLogName));
        EXPECT_FALSE(TempFolder::exists(elsewhere + "/" + kLogName));
        EXPECT_EQ(TempFolder::readFile(ownFolder + "/" + kLogName), kLineOnDisk);
        EXPECT_EQ(folderMode(ownFolder), 0700u);
        // The program's own folder refused too: no place at all, and nothing written anywhere.
        unlink((ownFolder + "/" + kLogName).c_str());
        c.make(ownFolder + ".refused");
        const LogLocation none{state(stateFolder), own(ownFolder + ".refused")};
        EXPECT_EQ(forecastLogPlace(none), nullptr);
        RenameLogFile log(none);
        EXPECT_FALSE(log.append(kLine));
        EXPECT_FALSE(TempFolder::exists(ownFolder + ".refused/" + kLogName));
        EXPECT_FALSE(TempFolder::exists(elsewhere + "/" + kLogName));
    }
}

// The program's own folder is made only in a folder of the user's, never in a shared one.
TEST_F(LogFileTest, FolderOfTheProgramsOwnOnlyInAFolderOfTheUsers) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    const std::string shared = temp.folder("shared", 01777);
    ASSERT_EQ(chown(shared.c_str(), 65534, 65534), 0);
    RenameLogFile log(LogLocation{own(shared + "/vantorel")});
    EXPECT_EQ(forecastLogPlace(LogLocation{own(shared + "/vantorel")}), nullptr);
    EXPECT_FALSE(log.append(kLine));
    EXPECT_FALSE(TempFolder::exists(shared + "/vantorel"));
}

// A log deleted during a batch is made again in its place, and the records written since the
// last look, and those that follow, land there; one that becomes a FIFO in the meantime hands
// them to the next place.
TEST_F(LogFileTest, LogDeletedDuringTheBatchIsMadeAgain) {
    const std::string app = temp.folder("app", 0755);
    const std::string stateFolder = temp.path("state");
    const std::string log = app + "/" + kLogName;
    RenameLogFile file(LogLocation{beside(app), state(stateFolder)});
    ASSERT_TRUE(file.append("first\r\n"));
    ASSERT_TRUE(file.settle());
    ASSERT_EQ(unlink(log.c_str()), 0);
    ASSERT_TRUE(file.append("second\r\n"));
    ASSERT_TRUE(file.append("third\r\n"));
    ASSERT_TRUE(file.settle());
    EXPECT_EQ(TempFolder::readFile(log), "second\r\nthird\r\n");
    // Settled records are not written twice.
    ASSERT_TRUE(file.settle());
    EXPECT_EQ(TempFolder::readFile(log), "second\r\nthird\r\n");
    ASSERT_EQ(unlink(log.c_str()), 0);
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    ASSERT_TRUE(file.append("fourth\r\n"));
    ASSERT_TRUE(file.settle());
    ASSERT_TRUE(file.append("fifth\r\n"));
    EXPECT_EQ(TempFolder::readFile(stateFolder + "/" + kLogName), "fourth\r\nfifth\r\n");
    // Deleted with nothing unsettled: the records that follow make it again.
    const std::string stateLog = stateFolder + "/" + kLogName;
    ASSERT_TRUE(file.settle());
    ASSERT_EQ(unlink(stateLog.c_str()), 0);
    ASSERT_TRUE(file.settle());
    EXPECT_FALSE(TempFolder::exists(stateLog));
    ASSERT_TRUE(file.append("sixth\r\n"));
    EXPECT_EQ(TempFolder::readFile(stateLog), "sixth\r\n");
}

// A place that stops taking records (its file system full, the file size limit) hands them to
// the next place for the rest of the batch, and keeps no broken line.
TEST_F(LogFileTest, PlaceThatStopsTakingRecordsHandsThemOn) {
    const std::string before = std::string(200, 'x') + "\r\n";
    const std::string app = temp.folder("app", 0755);
    const std::string log = temp.file("app/" + kLogName, before);
    const std::string stateFolder = temp.path("state");
    const int result = runInChild([&] {
        ignoreFileSizeSignal();
        const rlimit limit{before.size() + 10, before.size() + 10};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        RenameLogFile file(LogLocation{beside(app), state(stateFolder)});
        return file.append(kLine) && file.append("short\r\n") ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TempFolder::readFile(log), before);
    EXPECT_EQ(TempFolder::readFile(stateFolder + "/" + kLogName), kLineOnDisk + "short\r\n");
}

// Whatever control character a path holds, arriving in UTF-8 as names do, the log on disk
// holds it as \xNN and holds no control byte but the line end.
TEST_F(LogFileTest, ControlCharactersOfAPathNeverReachTheDisk) {
    std::string expected;
    {
        RenameLogFile log(logPath);
        for (char32_t code = 1; code < 0xA0; ++code) {
            if (code >= 0x20 && code < 0x7F) continue;
            std::string utf8;
            if (code < 0x80) {
                utf8 = std::string(1, static_cast<char>(code));
            } else {
                utf8 = {static_cast<char>(0xC2), static_cast<char>(code)};
            }
            const Converted<ByteText> path = utf8ToGb18030("/d/" + utf8 + "\xE6\x96\x87");
            ASSERT_TRUE(path.exact) << code;
            ASSERT_TRUE(log.append(renameLogLine(path.value)));
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(code));
            expected += "/d/" +
                        std::string(code == '\r'   ? "\\r"
                                    : code == '\n' ? "\\n"
                                                   : escaped) +
                        "\xE6\x96\x87\r\n";
        }
        // A byte that starts no character (a rule may cut one) must not take the backslash of
        // the escape after it for its trail byte on the way to UTF-8.
        ASSERT_TRUE(log.append(renameLogLine("/d/\xB0\x1B/\xB0\\")));
        expected += "/d/\xEF\xBF\xBD\\x1b/\xE7\x99\xA8\r\n";
    }
    EXPECT_EQ(TempFolder::readFile(logPath), expected);
}

}  // namespace
