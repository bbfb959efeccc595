#include "platform/folder_chain.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform_fixture.h"

namespace {

std::vector<std::string> namesIn(FolderChain& chain, bool directories) {
    std::vector<std::string> names;
    for (const FolderEntry& entry : chain.list()) {
        if (entry.directory == directories && entry.name.front() != '.')
            names.emplace_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FolderChainTest : public testing::Test {
protected:
    TempFolder temp;
};

// The moment between reading a folder and entering one of its subfolders: whatever takes the
// subfolder's place there is never entered, and the walk stays where it was.
TEST_F(FolderChainTest, AFolderSwappedForALinkBeforeItIsEnteredIsNotEntered) {
    temp.folder("top");
    temp.folder("top/child");
    temp.folder("elsewhere");
    temp.file("elsewhere/secret");
    struct Swap {
        const char* what;
        void (*swap)(const TempFolder&);
    };
    const Swap swaps[] = {{"a link to a folder",
                           [](const TempFolder& t) {
                               rename(t.path("top/child").c_str(), t.path("child.old").c_str());
                               t.link("top/child", t.path("elsewhere"));
                           }},
                          {"a relative link",
                           [](const TempFolder& t) {
                               rename(t.path("top/child").c_str(), t.path("child.old").c_str());
                               t.link("top/child", "../elsewhere");
                           }},
                          {"a file", [](const TempFolder& t) {
                               rename(t.path("top/child").c_str(), t.path("child.old").c_str());
                               t.file("top/child");
                           }}};
    for (const Swap& s : swaps) {
        FolderChain chain;
        ASSERT_TRUE(chain.openTop(temp.path("top")));
        ASSERT_EQ(namesIn(chain, true), std::vector<std::string>{"child"}) << s.what;
        chain.beforeEnter = [&](std::string_view name) {
            if (name == "child") s.swap(temp);
        };
        EXPECT_FALSE(chain.enter("child")) << s.what;
        EXPECT_EQ(chain.depth(), 0u) << s.what;
        EXPECT_EQ(chain.list().size(), 3u) << s.what << ": still reading the top folder";
        unlink(temp.path("top/child").c_str());
        rename(temp.path("child.old").c_str(), temp.path("top/child").c_str());
    }
}

TEST_F(FolderChainTest, TheTopFolderMayBeALinkAndNothingBelowItIs) {
    temp.folder("real");
    temp.folder("real/sub");
    temp.file("real/sub/f");
    temp.link("top", "real");
    temp.link("real/to_sub", "sub");
    FolderChain chain;
    ASSERT_TRUE(chain.openTop(temp.path("top")));
    EXPECT_FALSE(chain.enter("to_sub"));
    ASSERT_TRUE(chain.enter("sub"));
    EXPECT_EQ(namesIn(chain, false), std::vector<std::string>{"f"});
    EXPECT_FALSE(chain.openTop(temp.path("real/sub/f"))) << "a file is no folder";
    EXPECT_FALSE(chain.openTop(temp.path("missing")));
}

// A chain far deeper than the descriptors a process may hold: every level is still read, on
// the way down and again on the way back up, with only a bounded number of descriptors open.
TEST_F(FolderChainTest, DeepChainsHoldABoundedNumberOfDescriptors) {
    constexpr int kLevels = 600;
    const int result = runInChild([&] {
        int fd = open(temp.root().c_str(), O_RDONLY | O_DIRECTORY);
        for (int level = 0; level < kLevels; ++level) {
            const std::string file = "f" + std::to_string(level);
            close(openat(fd, file.c_str(), O_WRONLY | O_CREAT, 0600));
            mkdirat(fd, "d", 0700);
            const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
            close(fd);
            if (next < 0) return 3;
            fd = next;
        }
        close(fd);
        const rlimit limit{64, 64};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return 2;
        const std::size_t bound = FolderChain::kKeptAtTop + FolderChain::kKeptAtBottom + 1;
        FolderChain chain;
        if (!chain.openTop(temp.root())) return 4;
        const auto levelHolds = [&](int level) {
            return namesIn(chain, false) == std::vector<std::string>{"f" + std::to_string(level)};
        };
        for (int level = 0; level < kLevels; ++level) {
            if (!levelHolds(level)) return 10;
            if (!chain.enter("d")) return 11;
            if (chain.openDescriptors() > bound) return 12;
        }
        for (int level = kLevels - 1; level >= 0; --level) {
            chain.leave();
            if (chain.depth() != static_cast<std::size_t>(level)) return 20;
            if (!levelHolds(level)) return 21;
            if (chain.openDescriptors() > bound) return 22;
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
}

// A level that was closed on the way down and replaced meanwhile is not taken for the folder
// that was entered: the walk reads nothing there rather than whatever now has that name.
TEST_F(FolderChainTest, ALevelReplacedWhileItsDescriptorWasClosedReadsAsEmpty) {
    const std::size_t depth = FolderChain::kKeptAtTop + FolderChain::kKeptAtBottom + 4;
    std::string relative;
    for (std::size_t level = 1; level <= depth; ++level) {
        relative += (level > 1 ? "/d" : "d");
        temp.folder(relative);
        temp.file(relative + "/f");
    }
    FolderChain chain;
    ASSERT_TRUE(chain.openTop(temp.root()));
    for (std::size_t level = 1; level <= depth; ++level) ASSERT_TRUE(chain.enter("d"));
    ASSERT_LE(chain.openDescriptors(), FolderChain::kKeptAtTop + FolderChain::kKeptAtBottom);
    // The level just below the kept top ones is closed now: it moves, and an impostor takes
    // its name.
    const std::size_t replaced = FolderChain::kKeptAtTop + 1;
    std::string path = "d";
    for (std::size_t level = 2; level <= replaced; ++level) path += "/d";
    ASSERT_EQ(rename(temp.path(path).c_str(), temp.path("away").c_str()), 0);
    temp.folder(path);
    temp.file(path + "/impostor");
    while (chain.depth() > replaced) chain.leave();
    EXPECT_TRUE(chain.list().empty());
    chain.leave();
    EXPECT_EQ(namesIn(chain, false), std::vector<std::string>{"f"}) << "the level above is intact";
}

}  // namespace
