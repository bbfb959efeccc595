// The folders a list is gathered in, held within a budget of descriptors.
#include "platform/list_roots.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "platform/rename_file.h"
#include "platform_fixture.h"

namespace {

// Files from more folders than the process may hold descriptors for: each folder is reached
// through the folder they share, and every file is renamed where it was listed.
TEST(ListRootsTest, FilesFromMoreFoldersThanDescriptorsAreAllRenamed) {
    TempFolder temp;
    const int folders = 600;
    std::vector<ByteText> paths;
    for (int i = 0; i < folders; ++i) {
        const std::string name = "d" + std::to_string(i) + "/f.txt";
        temp.folder("d" + std::to_string(i));
        temp.file(name, std::to_string(i));
        paths.emplace_back(temp.path(name));
    }
    const int result = runInChild([&] {
        // Far fewer than the folders, as a tight ulimit -n leaves.
        const rlimit tight{128, 128};
        if (setrlimit(RLIMIT_NOFILE, &tight) != 0) return 10;
        ListRoots roots;
        roots.holdFoldersOf(paths);
        FileRenamer renamer;
        int renamed = 0;
        for (const ByteText& path : paths) {
            const std::string old(path.view());
            const std::string neu = old.substr(0, old.size() - 5) + "g.txt";
            renamed += renamer.rename(roots.rootFor(path.view()), path, ByteText(neu)).renamed();
            renamer.distrust();
        }
        return renamed == folders ? 0 : 20;
    });
    EXPECT_EQ(result, 0);
    for (int i = 0; i < folders; i += 97) {
        EXPECT_EQ(TempFolder::readFile(temp.path("d" + std::to_string(i) + "/g.txt")),
                  std::to_string(i));
    }
}

// A folder held through the one it shares with others is used only while it is the folder it
// was when listed: another put in its place with the same names is not renamed in.
TEST(ListRootsTest, AFolderHeldThroughASharedOneIsNotFollowedWhenReplaced) {
    TempFolder temp;
    std::vector<ByteText> paths;
    for (std::size_t i = 0; i <= ListRoots::kBudget; ++i) {
        const std::string name = "d" + std::to_string(i) + "/f.txt";
        temp.folder("d" + std::to_string(i));
        temp.file(name, "listed");
        paths.emplace_back(temp.path(name));
    }
    ListRoots roots;
    roots.holdFoldersOf(paths);
    int held = 0;
    roots.forEach([&](const ByteText&, const EntryId&) { ++held; });
    EXPECT_EQ(held, 1) << "one folder stands for all";
    ASSERT_EQ(::rename(temp.path("d3").c_str(), temp.path("d3.away").c_str()), 0);
    temp.folder("d3");
    temp.file("d3/f.txt", "impostor");
    FileRenamer renamer;
    EXPECT_EQ(
        renamer.rename(roots.rootFor(paths[3].view()), paths[3], ByteText(temp.path("d3/g.txt")))
            .failure,
        RenameFailure::RootMoved);
    EXPECT_EQ(TempFolder::readFile(temp.path("d3/f.txt")), "impostor");
    EXPECT_TRUE(
        renamer.rename(roots.rootFor(paths[4].view()), paths[4], ByteText(temp.path("d4/g.txt")))
            .renamed());
}

}  // namespace
