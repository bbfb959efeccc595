/*
 * Checks how the rename log's candidate folders are worked out: the state folder from
 * XDG_STATE_HOME and HOME, the refusal of state folders that are not private, the home folder when
 * HOME is missing or relative, the program's own fallback folders, the order of places for a
 * build-tree copy, and folder identity across links. Tests that change the environment run in a
 * child process so that other tests keep theirs. Cases that need folders of another user skip
 * unless run as root.
 */
#include "platform/log_location.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/log_file.h"
#include "platform/private_folder.h"
#include "platform/program_folder.h"
#include "platform_fixture.h"

namespace {

// Only an absolute XDG_STATE_HOME is used, with one slash before "vantorel" ("/x/state/" gives
// "/x/state/vantorel", "/" gives "/vantorel"). An unset, empty, relative or "~" value falls back
// to HOME plus "/.local/state". With no absolute value at all, the result is empty.
TEST(LogLocationTest, UserStateFolderFromTheEnvironment) {
    struct Case {
        const char* xdgStateHome;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"/x/state", "/home/u", "/x/state/vantorel"},
        {"/x/state/", "/home/u", "/x/state/vantorel"},
        {"/", "/home/u", "/vantorel"},
        {nullptr, "/home/u", "/home/u/.local/state/vantorel"},
        {"", "/home/u", "/home/u/.local/state/vantorel"},
        {"relative/state", "/home/u", "/home/u/.local/state/vantorel"},
        {"~/state", "/home/u/", "/home/u/.local/state/vantorel"},
        {nullptr, "/", "/.local/state/vantorel"},
        {"/x/state", nullptr, "/x/state/vantorel"},
        {nullptr, nullptr, ""},
        {nullptr, "relative/home", ""},
        {"relative", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(userStateFolder(c.xdgStateHome, c.home), c.folder)
            << (c.xdgStateHome ? c.xdgStateHome : "(unset)") << " / "
            << (c.home ? c.home : "(unset)");
    }
}

// An XDG_STATE_HOME that is not private all the way up is passed over for the usual folder, with
// a note, and nothing is made in it; where neither is private there is none.
TEST(LogLocationTest, AStateFolderThatIsNotPrivateIsPassedOver) {
    if (geteuid() != 0) GTEST_SKIP() << "folders of another user need root";
    TempFolder tmp;
    chmod(tmp.root().c_str(), 0755);
    const std::string shared = tmp.folder("shared", 0777);
    ASSERT_EQ(chown(shared.c_str(), 65534, 65534), 0);
    const std::string sticky = tmp.folder("sticky", 01777);
    const std::string home = tmp.folder("home", 0700);
    const std::string open = tmp.folder("openhome", 0777);
    struct Case {
        std::string xdg, home, chosen;
        bool noted;
    };
    // The shared folder is writable by all and not sticky, so anything under it is passed over
    // with a note. The sticky folder is root's and is accepted without a note. An open home gives
    // no folder, but the shared candidate still leaves a note.
    const Case cases[] = {
        {shared + "/state", home, home + "/.local/state/vantorel", true},
        {shared, home, home + "/.local/state/vantorel", true},
        {sticky + "/state", home, sticky + "/state/vantorel", false},
        {home + "/st", home, home + "/st/vantorel", false},
        {shared + "/state", open, "", true},
    };
    for (const Case& c : cases) {
        const StateFolderChoice choice =
            chooseStateFolder(stateFolderCandidates(c.xdg.c_str(), c.home.c_str()));
        EXPECT_EQ(choice.folder, c.chosen) << c.xdg;
        EXPECT_EQ(choice.note.empty(), !c.noted) << c.xdg << ": " << choice.note;
    }
    // Making the folder where it is not private makes nothing at all.
    EXPECT_LT(openPrivateFolder(shared + "/state/vantorel", true), 0);
    EXPECT_FALSE(TempFolder::exists(shared + "/state"));
    const int made = openPrivateFolder(sticky + "/a/vantorel", true);
    EXPECT_GE(made, 0);
    if (made >= 0) close(made);
}

// A session without HOME, or with a relative one, still has the home folder the system knows.
TEST(LogLocationTest, HomeFolderFromHomeOrThePasswordDatabase) {
    // HOME is changed only inside the child. An absolute HOME wins, while a relative or unset one
    // falls back to the password database entry, which may be empty.
    const int result = runInChild([] {
        const passwd* entry = getpwuid(geteuid());
        const std::string known = entry && entry->pw_dir ? entry->pw_dir : "";
        if (setenv("HOME", "/some/home", 1) != 0 || homeFolder() != "/some/home") return 1;
        if (setenv("HOME", "relative/home", 1) != 0 || homeFolder() != known) return 2;
        if (unsetenv("HOME") != 0 || homeFolder() != known) return 3;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

// The trailing slash of home is dropped before ".vantorel". A relative home gives no folder of its
// own, and a null home with an empty runtime folder gives an empty list.
TEST(LogLocationTest, OwnFoldersUnderHomeThenRuntime) {
    EXPECT_EQ(ownLogFolders("/home/u/", "/run/user/7"),
              (std::vector<std::string>{"/home/u/.vantorel", "/run/user/7/vantorel"}));
    EXPECT_EQ(ownLogFolders("relative", "/run/user/7"),
              std::vector<std::string>{"/run/user/7/vantorel"});
    EXPECT_EQ(ownLogFolders(nullptr, ""), std::vector<std::string>{});
}

// A copy in the build tree keeps its log beside itself, then the state folder, then the
// program's own folders.
TEST(LogLocationTest, BuildTreeCopyTriesBesideItselfFirst) {
    // This needs the test binary to run outside the install folder. The log name is taken from the
    // last place, so only the folders and their order are checked. Codes from 3 up name the first
    // place that differs.
    ASSERT_FALSE(runsFromInstallFolder());
    const int result = runInChild([] {
        if (setenv("HOME", "/h", 1) != 0 || setenv("XDG_STATE_HOME", "/s", 1) != 0 ||
            setenv("XDG_RUNTIME_DIR", "/r", 1) != 0) {
            return 1;
        }
        const LogLocation places = renameLogLocation();
        const std::vector<std::pair<LogPlaceKind, std::string>> expected = {
            {LogPlaceKind::BesideProgram, renameLogPath()},
            {LogPlaceKind::StateFolder, "/s/vantorel/" + places.back().name},
            {LogPlaceKind::OwnFolder, "/h/.vantorel/" + places.back().name},
            {LogPlaceKind::OwnFolder, "/r/vantorel/" + places.back().name},
        };
        if (places.size() != expected.size()) return 2;
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (places[i].kind != expected[i].first || places[i].path() != expected[i].second) {
                return 3 + static_cast<int>(i);
            }
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST(LogLocationTest, SameFolderResolvesLinks) {
    TempFolder temp;
    const std::string real = temp.folder("bin");
    temp.link("merged", "bin");
    EXPECT_TRUE(isSameFolder(real, temp.path("merged")));
    EXPECT_TRUE(isSameFolder(real + "/", temp.path("./bin")));
    EXPECT_FALSE(isSameFolder(real, temp.root()));
    // A path that cannot be resolved is never the same folder, not even as itself.
    EXPECT_FALSE(isSameFolder(temp.path("missing"), temp.path("missing")));
}

}  // namespace
