#include "platform/log_location.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/log_file.h"
#include "platform/program_folder.h"
#include "platform_fixture.h"

namespace {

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

// A session without HOME, or with a relative one, still has the home folder the system knows.
TEST(LogLocationTest, HomeFolderFromHomeOrThePasswordDatabase) {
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

TEST(LogLocationTest, BuildTreeCopyKeepsItsLogBesideItself) {
    ASSERT_FALSE(runsFromInstallFolder());
    const LogLocation location = renameLogLocation();
    EXPECT_EQ(location.besideProgram, renameLogPath());
}

TEST(LogLocationTest, SameFolderResolvesLinks) {
    TempFolder temp;
    const std::string real = temp.folder("bin");
    temp.link("merged", "bin");
    EXPECT_TRUE(isSameFolder(real, temp.path("merged")));
    EXPECT_TRUE(isSameFolder(real + "/", temp.path("./bin")));
    EXPECT_FALSE(isSameFolder(real, temp.root()));
    EXPECT_FALSE(isSameFolder(temp.path("missing"), temp.path("missing")));
}

}  // namespace
