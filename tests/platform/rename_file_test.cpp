#include "platform/rename_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/held_folder.h"
#include "tree_snapshot.h"

namespace {

TEST(RenameFileTest, MovesTheEntryInOneStep) {
    struct Case {
        std::string from, to;              // the program's texts (GB18030)
        std::string fromOnDisk, toOnDisk;  // the names the OS holds (UTF-8)
    };
    const std::vector<Case> cases = {
        {"a.txt", "c.txt", "a.txt", "c.txt"},
        {"a.txt", "dir/a.txt", "a.txt", "dir/a.txt"},
        {"\xCE\xC4\xBC\xFE", "\xCE\xC4\xBC\xFE.bak", "\xE6\x96\x87\xE4\xBB\xB6",
         "\xE6\x96\x87\xE4\xBB\xB6.bak"},
        {"a.txt", "\xA1\xFA", "a.txt", "\xE2\x86\x92"},
        {"other", "renamed", "other", "renamed"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        makeTree(temp);
        const Snapshot expected = moved(snapshot(temp), c.fromOnDisk, c.toOnDisk);
        EXPECT_TRUE(renameFile(ByteText(temp.path(c.from)), ByteText(temp.path(c.to))).renamed())
            << c.toOnDisk;
        EXPECT_EQ(snapshot(temp), expected) << c.toOnDisk;
    }
}

TEST(RenameFileTest, FailsWithItsReasonAndChangesNothing) {
    struct Case {
        std::string from, to;
        RenameFailure failure;
        const char* osText;  // for RenameFailure::Other
    };
    const std::string longName(300, 'n');
    const std::vector<Case> cases = {
        {"a.txt", "b.txt", RenameFailure::TargetExists, ""},
        {"a.txt", "dir", RenameFailure::TargetExists, ""},    // the target is a folder
        {"other", "dir", RenameFailure::TargetExists, ""},    // a folder onto an empty folder
        {"a.txt", "a.txt", RenameFailure::TargetExists, ""},  // onto itself
        {"a.txt", "missing/a.txt", RenameFailure::FolderMissing, ""},
        {"a.txt", "b.txt/a.txt", RenameFailure::FolderMissing, ""},  // the folder is a file
        {"a.txt", longName, RenameFailure::NameTooLong, ""},
        {"missing", "c.txt", RenameFailure::SourceMissing, ""},
        {"missing", "missing/c.txt", RenameFailure::FolderMissing, ""},  // both are gone
        // Not GB18030 texts: no valid path.
        {"a.txt", "bad\x81", RenameFailure::InvalidName, ""},
        {"a.txt", "\xFF", RenameFailure::InvalidName, ""},
        {"\xCE\xC4\xBC", "c.txt", RenameFailure::InvalidName, ""},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        makeTree(temp);
        const Snapshot before = snapshot(temp);
        const RenameResult result =
            renameFile(ByteText(temp.path(c.from)), ByteText(temp.path(c.to)));
        EXPECT_EQ(result.failure, c.failure) << testing::PrintToString(ByteText(c.to));
        EXPECT_EQ(result.osText, c.osText) << testing::PrintToString(ByteText(c.to));
        EXPECT_EQ(snapshot(temp), before) << testing::PrintToString(ByteText(c.to));
    }
    TempFolder temp;
    makeTree(temp);
    const Snapshot before = snapshot(temp);
    EXPECT_FALSE(renameFile(ByteText(), ByteText(temp.path("c.txt"))).renamed());
    EXPECT_FALSE(renameFile(ByteText(temp.path("a.txt")), ByteText()).renamed());
    EXPECT_EQ(snapshot(temp), before);
}

TEST(RenameFileTest, AFolderThatMayNotBeChangedIsNoPermission) {
    TempFolder temp;
    const std::string locked = temp.folder("locked", 0755);
    temp.file("locked/a.txt", "a");
    chmod(temp.root().c_str(), 0755);
    chmod(locked.c_str(), 0555);
    // Root passes every permission check: the child drops to nobody.
    const int failure = runInChild(
        [&] {
            return static_cast<int>(
                renameFile(ByteText(locked + "/a.txt"), ByteText(locked + "/b.txt")).failure);
        },
        true);
    chmod(locked.c_str(), 0755);
    EXPECT_EQ(failure, static_cast<int>(RenameFailure::NoPermission));
    EXPECT_TRUE(TempFolder::readFile(locked + "/a.txt").has_value());
}

TEST(RenameFileTest, AnotherFileSystemIsSaidSo) {
    struct stat shm, tmp;
    if (stat("/dev/shm", &shm) != 0 || stat("/tmp", &tmp) != 0 || shm.st_dev == tmp.st_dev ||
        access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "/dev/shm and /tmp are not two writable file systems here";
    }
    char pattern[] = "/dev/shm/vantorel_test_XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    TempFolder temp;
    const RenameResult result = renameFile(ByteText(pattern), ByteText(temp.path("moved")));
    EXPECT_EQ(result.failure, RenameFailure::OtherFileSystem);
    struct stat info;
    EXPECT_EQ(lstat(pattern, &info), 0);
    EXPECT_NE(lstat(temp.path("moved").c_str(), &info), 0);
    unlink(pattern);
}

// Another user who can write a shared folder plants links in it; the victim owns "victim".
void makeSharedTree(const TempFolder& temp) {
    temp.folder("victim");
    temp.folder("victim/autostart");
    temp.file("victim/autostart/keep.desktop", "victim's own");
    temp.folder("victim/Documents");
    temp.file("victim/Documents/notes.txt", "private notes");
    temp.folder("share");
    temp.folder("share/zq");
    temp.file("share/zq/zq.photo.desktop", "planted");
    temp.link("share/p_zq", temp.path("victim/autostart"));
    temp.link("share/draft", temp.path("victim/Documents"));
    temp.folder("share/final");
    temp.folder("share/real");
    temp.folder("share/real/sub");
    temp.file("share/real/x.txt", "x");
    temp.link("share/real/ln", temp.path("victim/Documents/notes.txt"));
    temp.link("linkroot", temp.path("share"));
}

// The system calls, with or without openat2: both ways of opening a folder must agree.
int noOpenat2(int, const char*, int, uint64_t) {
    errno = ENOSYS;
    return -1;
}
RenameCalls walkingCalls() {
    RenameCalls calls = systemRenameCalls();
    calls.openat2 = noOpenat2;
    return calls;
}

TEST(RenameFileTest, NoLinkBelowTheRootIsFollowed) {
    struct Case {
        const char* what;
        std::string root, from, to;  // below the temporary folder; "-" for an empty root
        RenameFailure failure;
        std::string fromOnDisk, toOnDisk;  // what moves, when it does
    };
    const std::vector<Case> cases = {
        {"a planted link as the new folder", "share", "share/zq/zq.photo.desktop",
         "share/p_zq/p_zq.photo.desktop", RenameFailure::PathThroughLink, "", ""},
        {"the same, the old path's own folder as root", "-", "share/zq/zq.photo.desktop",
         "share/p_zq/p_zq.photo.desktop", RenameFailure::PathThroughLink, "", ""},
        {"a folder swapped for a link on the old path", "share", "share/draft/notes.txt",
         "share/final/notes.txt", RenameFailure::PathThroughLink, "", ""},
        {"a link on the new path", "share", "share/real/x.txt", "share/draft/x.txt",
         RenameFailure::PathThroughLink, "", ""},
        {"a .. the rule made", "share", "share/real/x.txt", "share/real/sub/../../draft/x.txt",
         RenameFailure::RuleMadeDotPart, "", ""},
        {"the new path leaves the root through a link", "share/real", "share/real/x.txt",
         "share/p_zq/x.txt", RenameFailure::PathThroughLink, "", ""},
        {"the new path leaves the root into a folder", "share/real", "share/real/x.txt",
         "share/final/x.txt", RenameFailure::None, "share/real/x.txt", "share/final/x.txt"},
        {"the root itself may be a link", "linkroot", "linkroot/real/x.txt",
         "linkroot/real/sub/x.txt", RenameFailure::None, "share/real/x.txt",
         "share/real/sub/x.txt"},
        {"a link as the entry is moved, not followed", "share", "share/real/ln", "share/real/ln2",
         RenameFailure::None, "share/real/ln", "share/real/ln2"},
        {"a missing folder below the root", "share", "share/real/x.txt", "share/none/x.txt",
         RenameFailure::FolderMissing, "", ""},
    };
    const RenameCalls walking = walkingCalls();
    for (const RenameCalls* calls : {&systemRenameCalls(), &walking}) {
        for (const Case& c : cases) {
            TempFolder temp;
            makeSharedTree(temp);
            const Snapshot before = snapshot(temp);
            FileRenamer renamer(*calls);
            const ByteText root(c.root == "-" ? std::string() : temp.path(c.root));
            const RenameResult result =
                renamer.rename(root, ByteText(temp.path(c.from)), ByteText(temp.path(c.to)));
            const std::string what = std::string(c.what) + (calls == &walking ? " (walk)" : "");
            EXPECT_EQ(result.failure, c.failure) << what;
            EXPECT_EQ(snapshot(temp),
                      c.fromOnDisk.empty() ? before : moved(before, c.fromOnDisk, c.toOnDisk))
                << what;
            EXPECT_EQ(
                renamer.wouldResolve(root, ByteText(temp.path(c.from)), ByteText(temp.path(c.to)))
                    .failure,
                c.failure == RenameFailure::None ? RenameFailure::None : c.failure)
                << what;
        }
    }
}

// Consecutive rows reuse the open folders. A folder swapped for a link between two rows never
// leads a rename to the link's target: a rename within a folder stays in the folder it was
// opened as until the window has handled its events (distrust), then the path is looked at
// again; a move into another folder looks at both folders each time.
TEST(RenameFileTest, AFolderSwappedBetweenRowsIsNotFollowed) {
    TempFolder temp;
    makeSharedTree(temp);
    temp.file("share/real/y.txt", "y");
    temp.file("share/real/z.txt", "z");
    temp.file("share/real/w.txt", "w");
    temp.file("victim/Documents/y.txt", "victim's y");
    temp.file("victim/Documents/z.txt", "victim's z");
    const auto swapForLink = [&](const char* folder, const std::string& to) {
        ASSERT_EQ(::rename(temp.path(folder).c_str(), (temp.path(folder) + ".old").c_str()), 0);
        temp.link(folder, to);
    };
    FileRenamer renamer;
    const ByteText root(temp.path("share"));
    const auto rename = [&](const char* from, const char* to) {
        return renamer.rename(root, ByteText(temp.path(from)), ByteText(temp.path(to)));
    };
    ASSERT_TRUE(rename("share/real/x.txt", "share/real/x2.txt").renamed());
    swapForLink("share/real", temp.path("victim/Documents"));
    // The same event-free stretch: the file listed in the held folder, moved away with it.
    EXPECT_TRUE(rename("share/real/y.txt", "share/real/y2.txt").renamed());
    EXPECT_EQ(TempFolder::readFile(temp.path("share/real.old/y2.txt")), "y");
    EXPECT_EQ(TempFolder::readFile(temp.path("victim/Documents/y.txt")), "victim's y");
    EXPECT_FALSE(TempFolder::exists(temp.path("victim/Documents/y2.txt")));
    // Once the window has handled events, the path is looked at and leads through a link.
    renamer.distrust();
    EXPECT_EQ(rename("share/real/z.txt", "share/real/z2.txt").failure,
              RenameFailure::PathThroughLink);
    EXPECT_EQ(TempFolder::readFile(temp.path("victim/Documents/z.txt")), "victim's z");
    EXPECT_EQ(TempFolder::readFile(temp.path("share/real.old/z.txt")), "z");
    // A move into another folder: the target folder swapped between two rows is not followed.
    temp.folder("share/two");
    temp.file("share/two/v.txt", "v");
    temp.file("share/two/u.txt", "u");
    ASSERT_TRUE(rename("share/two/v.txt", "share/final/v.txt").renamed());
    swapForLink("share/final", temp.path("victim/Documents"));
    EXPECT_EQ(rename("share/two/u.txt", "share/final/u.txt").failure,
              RenameFailure::PathThroughLink);
    EXPECT_FALSE(TempFolder::exists(temp.path("victim/Documents/u.txt")));
    EXPECT_EQ(TempFolder::readFile(temp.path("share/two/u.txt")), "u");
    // A fresh renamer (a new batch) sees the link.
    FileRenamer fresh;
    EXPECT_EQ(fresh
                  .rename(root, ByteText(temp.path("share/real/w.txt")),
                          ByteText(temp.path("share/real/w3.txt")))
                  .failure,
              RenameFailure::PathThroughLink);
}

// A folder below the root that another program moves away in the middle of a batch: not one row
// more is renamed in it, in the same event-free stretch or after, and its rows say why.
TEST(RenameFileTest, AFolderMovedAwayMidBatchRenamesNothingMore) {
    TempFolder temp;
    temp.folder("r");
    temp.folder("r/sub");
    temp.folder("r/other");
    temp.file("r/sub/a.txt", "a");
    temp.file("r/sub/b.txt", "b");
    temp.file("r/sub/c.txt", "c");
    temp.file("r/top.txt", "top");
    FileRenamer renamer;
    renamer.moveOnly(ListedAs::File);
    const ByteText root(temp.path("r"));
    const auto rename = [&](const char* from, const char* to) {
        return renamer.rename(root, ByteText(temp.path(from)), ByteText(temp.path(to)));
    };
    ASSERT_TRUE(rename("r/sub/a.txt", "r/sub/a2.txt").renamed());
    ASSERT_EQ(::rename(temp.path("r/sub").c_str(), temp.path("away").c_str()), 0);
    EXPECT_EQ(rename("r/sub/b.txt", "r/sub/b2.txt").failure, RenameFailure::RootMoved);
    EXPECT_EQ(rename("r/sub/c.txt", "r/sub/c2.txt").failure, RenameFailure::RootMoved);
    EXPECT_EQ(TempFolder::readFile(temp.path("away/b.txt")), "b");
    EXPECT_EQ(TempFolder::readFile(temp.path("away/c.txt")), "c");
    // Put back, it stays refused for this run; the root's own rows go on.
    ASSERT_EQ(::rename(temp.path("away").c_str(), temp.path("r/sub").c_str()), 0);
    EXPECT_EQ(rename("r/sub/c.txt", "r/sub/c2.txt").failure, RenameFailure::RootMoved);
    EXPECT_TRUE(rename("r/top.txt", "r/top2.txt").renamed());
    // A missing file in a folder that stayed is a missing file.
    temp.file("r/other/d.txt", "d");
    ASSERT_TRUE(rename("r/other/d.txt", "r/other/d2.txt").renamed());
    EXPECT_EQ(rename("r/other/gone.txt", "r/other/g2.txt").failure, RenameFailure::SourceMissing);
}

// The folder the user chose is held from the list to the click: once its path leads elsewhere
// (renamed away, a link in its place), its rows are kept, and nothing is renamed anywhere.
TEST(RenameFileTest, ARootWhosePathLeadsElsewhereRenamesNothing) {
    for (const bool viaLink : {true, false}) {
        TempFolder temp;
        makeSharedTree(temp);
        const std::shared_ptr<const HeldFolder> held =
            HeldFolder::open(ByteText(temp.path("share/real")));
        ASSERT_TRUE(held);
        ASSERT_EQ(::rename(temp.path("share/real").c_str(), temp.path("share/real.old").c_str()),
                  0);
        if (viaLink) {
            temp.link("share/real", temp.path("victim/Documents"));
            temp.file("victim/Documents/x.txt", "victim's x");
        } else {
            temp.folder("share/real");
            temp.file("share/real/x.txt", "a newcomer");
        }
        const Snapshot before = snapshot(temp);
        FileRenamer renamer;
        EXPECT_EQ(renamer
                      .rename(held.get(), ByteText(temp.path("share/real/x.txt")),
                              ByteText(temp.path("share/real/x2.txt")))
                      .failure,
                  RenameFailure::RootMoved)
            << viaLink;
        EXPECT_EQ(renamer
                      .wouldResolve(held.get(), ByteText(temp.path("share/real/x.txt")),
                                    ByteText(temp.path("share/real/x2.txt")))
                      .failure,
                  RenameFailure::RootMoved);
        EXPECT_EQ(renamer.entryAt(held.get(), ByteText(temp.path("share/real/x.txt"))),
                  std::nullopt);
        EXPECT_EQ(snapshot(temp), before) << viaLink;
    }
}

// A batch moves only what its row was listed as: a folder never, a link in a listed file's
// place and a file in a listed link's place neither; Ctrl+Z (nothing expected) moves any.
TEST(RenameFileTest, MovesOnlyWhatTheRowWasListedAs) {
    enum class Now { File, Link, Folder };
    struct Case {
        std::optional<ListedAs> listed;
        Now now;
        bool moves;
    };
    const Case cases[] = {
        {ListedAs::File, Now::File, true},       {ListedAs::File, Now::Link, false},
        {ListedAs::File, Now::Folder, false},    {ListedAs::Link, Now::Link, true},
        {ListedAs::Link, Now::File, false},      {ListedAs::Link, Now::Folder, false},
        {ListedAs::Unknown, Now::File, true},    {ListedAs::Unknown, Now::Link, true},
        {ListedAs::Unknown, Now::Folder, false}, {std::nullopt, Now::Link, true},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        temp.folder("d");
        temp.file("elsewhere.txt", "the link's target");
        switch (c.now) {
            case Now::File:
                temp.file("d/t.txt", "t");
                break;
            case Now::Link:
                temp.link("d/t.txt", temp.path("elsewhere.txt"));
                break;
            case Now::Folder:
                temp.folder("d/t.txt");
                temp.file("d/t.txt/in.txt", "in");
                break;
        }
        const Snapshot before = snapshot(temp);
        FileRenamer renamer;
        renamer.moveOnly(c.listed);
        const RenameResult result =
            renamer.rename(ByteText(temp.path("d")), ByteText(temp.path("d/t.txt")),
                           ByteText(temp.path("d/t_x.txt")));
        const std::string what = std::to_string(c.listed ? static_cast<int>(*c.listed) : -1) +
                                 " now " + std::to_string(static_cast<int>(c.now));
        if (c.moves) {
            EXPECT_TRUE(result.renamed()) << what;
            EXPECT_EQ(snapshot(temp), moved(before, "d/t.txt", "d/t_x.txt")) << what;
        } else {
            EXPECT_EQ(result.failure, RenameFailure::NotListedFile) << what;
            EXPECT_EQ(snapshot(temp), before) << what;
        }
    }
}

TEST(RenameFileTest, TellsTheEntryItMoved) {
    TempFolder temp;
    makeSharedTree(temp);
    // The device and inode as lstat tells them; the identity adds the birth time.
    const auto node = [](const std::optional<EntryId>& id) {
        return id ? std::pair(id->device, id->inode) : std::pair(uint64_t{0}, uint64_t{0});
    };
    const auto statNode = [&](const char* path) {
        struct stat info;
        EXPECT_EQ(lstat(temp.path(path).c_str(), &info), 0);
        return std::pair(static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino));
    };
    const auto original = statNode("share/real/x.txt");
    FileRenamer renamer;
    const ByteText root(temp.path("share"));
    const RenameResult result = renamer.rename(root, ByteText(temp.path("share/real/x.txt")),
                                               ByteText(temp.path("share/final/x.txt")));
    ASSERT_TRUE(result.renamed());
    EXPECT_EQ(node(result.moved), original);
    EXPECT_EQ(renamer.entryAt(root, ByteText(temp.path("share/final/x.txt"))), result.moved);
    EXPECT_EQ(renamer.entryAt(root, ByteText(temp.path("share/real/x.txt"))), std::nullopt);
    // Through a link below the root there is no entry to speak of.
    EXPECT_EQ(renamer.entryAt(root, ByteText(temp.path("share/draft/notes.txt"))), std::nullopt);
    // The last name is not followed: a link is its own entry.
    EXPECT_EQ(node(renamer.entryAt(root, ByteText(temp.path("share/real/ln")))),
              statNode("share/real/ln"));
}

// A file deleted after the batch and a new one written under its name: the file system may hand
// the new one the same inode number, and it is still not the file the batch moved.
TEST(RenameFileTest, ARecycledInodeIsAnotherEntry) {
    TempFolder temp;
    temp.file("a.txt", "the batch's");
    FileRenamer renamer;
    const ByteText root(temp.root());
    const RenameResult result =
        renamer.rename(root, ByteText(temp.path("a.txt")), ByteText(temp.path("b.txt")));
    ASSERT_TRUE(result.renamed());
    struct stat info;
    ASSERT_EQ(lstat(temp.path("b.txt").c_str(), &info), 0);
    const ino_t first = info.st_ino;
    bool recycled = false;
    // Spare files keep other numbers busy; ext4 and xfs give a freed number back at once.
    for (int attempt = 0; attempt < 50 && !recycled; ++attempt) {
        ASSERT_EQ(unlink(temp.path("b.txt").c_str()), 0);
        temp.file("b.txt", "a newcomer");
        recycled = lstat(temp.path("b.txt").c_str(), &info) == 0 && info.st_ino == first;
        if (!recycled) temp.file("spare" + std::to_string(attempt), "");
    }
    if (!recycled) GTEST_SKIP() << "this file system gave the new file another inode number";
    const std::optional<EntryId> now = renamer.entryAt(root, ByteText(temp.path("b.txt")));
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->inode, result.moved.inode);
    if (now->birth == 0) GTEST_SKIP() << "this file system tells no birth time";
    EXPECT_NE(*now, result.moved);
}

// On a file system that knows case, a second hard link is an existing target, not the same
// entry under another case.
TEST(RenameFileTest, AHardLinkUnderAnotherNameIsATakenTarget) {
    TempFolder temp;
    temp.file("img.jpg", "photo");
    ASSERT_EQ(link(temp.path("img.jpg").c_str(), temp.path("IMG.jpg").c_str()), 0);
    const Snapshot before = snapshot(temp);
    FileRenamer renamer;
    const ByteText from(temp.path("img.jpg")), to(temp.path("IMG.jpg"));
    EXPECT_FALSE(renamer.wouldResolve(ByteText(), from, to).caseOnly);
    EXPECT_EQ(renamer.rename(ByteText(), from, to).failure, RenameFailure::TargetExists);
    EXPECT_EQ(snapshot(temp), before);
}

}  // namespace
