// The roads a rename takes where the file system lacks RENAME_NOREPLACE, hard links or case,
// and what another user can change between two of its calls: played with faked calls.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rename_file.h"
#include "tree_snapshot.h"

namespace {

// What the faked file system does; reset before every test.
struct FakeFs {
    int noReplaceError = 0;  // what RENAME_NOREPLACE answers; 0: the real call
    int linkError = 0;       // what linkat answers; 0: the real call
    int mknodError = 0;      // what mknodat answers; 0: the real call
    bool ignoresCase = false;
    bool nodePerSpelling = false;  // a name found by folding case has an inode of its own
    // Runs before a rename without flags (the move onto a placeholder), after the link of the
    // link road, and before each renameat2; a non-zero result is the call's errno.
    std::function<int(const char* oldName, const char* newName, unsigned flags)> beforeRename;
    std::function<void()> afterLink;
    int unlinkError = 0;  // what the first unlinkat of a file answers; 0: the real call
    int linkCalls = 0;
};
FakeFs fake;

// The name in the folder that equals `name` but for case, for a file system that ignores it.
std::string folded(int dir, const char* name) {
    const int fd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!listing) return name;
    std::string found = name;
    while (const dirent* item = readdir(listing)) {
        if (strcasecmp(item->d_name, name) == 0) {
            found = item->d_name;
            break;
        }
    }
    closedir(listing);
    return found;
}
std::string lookup(int dir, const char* name) {
    return fake.ignoresCase ? folded(dir, name) : std::string(name);
}
bool taken(int dir, const char* name) {
    struct stat info;
    return fstatat(dir, lookup(dir, name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

int fakeRenameat2(int oldDir, const char* oldName, int newDir, const char* newName,
                  unsigned flags) {
    if (fake.beforeRename) {
        if (const int error = fake.beforeRename(oldName, newName, flags)) {
            errno = error;
            return -1;
        }
    }
    if ((flags & RENAME_NOREPLACE) && fake.noReplaceError != 0) {
        errno = fake.noReplaceError;
        return -1;
    }
    if ((flags & RENAME_NOREPLACE) && taken(newDir, newName)) {
        errno = EEXIST;
        return -1;
    }
    return renameat(oldDir, lookup(oldDir, oldName).c_str(), newDir,
                    lookup(newDir, newName).c_str());
}
int fakeLinkat(int oldDir, const char* oldName, int newDir, const char* newName) {
    ++fake.linkCalls;
    if (fake.linkError != 0) {
        errno = fake.linkError;
        return -1;
    }
    if (taken(newDir, newName)) {
        errno = EEXIST;
        return -1;
    }
    const int result = linkat(oldDir, lookup(oldDir, oldName).c_str(), newDir, newName, 0);
    if (result == 0 && fake.afterLink) fake.afterLink();
    return result;
}
int fakeUnlinkat(int dir, const char* name, int flags) {
    if (!(flags & AT_REMOVEDIR) && fake.unlinkError != 0) {
        errno = std::exchange(fake.unlinkError, 0);
        return -1;
    }
    return unlinkat(dir, lookup(dir, name).c_str(), flags);
}
int fakeFstatat(int dir, const char* name, struct stat* info) {
    const std::string found = lookup(dir, name);
    const int result = fstatat(dir, found.c_str(), info, AT_SYMLINK_NOFOLLOW);
    if (result == 0 && fake.nodePerSpelling && found != name) info->st_ino += 1000000;
    return result;
}
int fakeOpenat(int dir, const char* name, int flags, mode_t mode) {
    if ((flags & O_EXCL) && taken(dir, name)) {
        errno = EEXIST;
        return -1;
    }
    return openat(dir, name, flags, mode);
}
int fakeMkdirat(int dir, const char* name, mode_t mode) {
    if (taken(dir, name)) {
        errno = EEXIST;
        return -1;
    }
    return mkdirat(dir, name, mode);
}

int fakeMknodat(int dir, const char* name, mode_t mode) {
    if (fake.mknodError != 0) {
        errno = fake.mknodError;
        return -1;
    }
    if (taken(dir, name)) {
        errno = EEXIST;
        return -1;
    }
    return mknodat(dir, name, S_IFREG | mode, 0);
}

int fakeStatx(int dir, const char* name, struct statx* info) {
    const std::string found = lookup(dir, name);
    const int result = systemRenameCalls().statx(dir, found.c_str(), info);
    if (result == 0 && fake.nodePerSpelling && found != name) info->stx_ino += 1000000;
    return result;
}
// A file system with a node per spelling is FUSE (exFAT through FUSE): its entries are known
// by their look.
int fakeFstatfs(int fd, struct statfs* info) {
    const int result = systemRenameCalls().fstatfs(fd, info);
    if (result == 0 && fake.nodePerSpelling) info->f_type = 0x65735546;
    return result;
}

const RenameCalls kFakeCalls{fakeRenameat2, fakeLinkat,  fakeUnlinkat, fakeFstatat,
                             fakeOpenat,    fakeMkdirat, fakeMknodat,  systemRenameCalls().openat2,
                             fakeStatx,     fakeFstatfs};

class RenameFallbackTest : public testing::Test {
protected:
    void SetUp() override {
        fake = FakeFs();
        makeTree(temp);
    }
    void TearDown() override { fake = FakeFs(); }
    RenameResult rename(const std::string& from, const std::string& to) {
        FileRenamer renamer(kFakeCalls);
        return renamer.rename(ByteText(temp.root()), ByteText(temp.path(from)),
                              ByteText(temp.path(to)));
    }
    TempFolder temp;
};

// The file systems a desktop meets, by what they refuse.
struct Road {
    const char* what;
    int noReplaceError, linkError, mknodError;
};
const std::vector<Road> kRoads = {
    {"native", 0, 0, 0},
    {"link + unlink (bindfs)", EINVAL, 0, 0},
    {"link + unlink, ENOSYS", ENOSYS, 0, 0},
    {"placeholder (exFAT: no links)", EINVAL, EPERM, 0},
    {"placeholder (rclone: link EIO)", EINVAL, EIO, 0},
    {"placeholder opened (no mknod)", EINVAL, EPERM, EPERM},
};

TEST_F(RenameFallbackTest, EveryRoadMovesFilesAndFoldersAndNeverReplaces) {
    struct Case {
        std::string from, to;
        RenameFailure failure;
    };
    const std::vector<Case> cases = {
        {"a.txt", "dir/moved", RenameFailure::None},
        {"other", "renamed", RenameFailure::None},  // a folder: onto an empty placeholder folder
        {"a.txt", "b.txt", RenameFailure::TargetExists},
        {"a.txt", "dir", RenameFailure::TargetExists},
        {"other", "dir", RenameFailure::TargetExists},
        {"missing", "c.txt", RenameFailure::SourceMissing},
        {"a.txt", "gone/c.txt", RenameFailure::FolderMissing},
    };
    for (const Road& road : kRoads) {
        for (const Case& c : cases) {
            TempFolder fresh;
            makeTree(fresh);
            fake.noReplaceError = road.noReplaceError;
            fake.linkError = road.linkError;
            fake.mknodError = road.mknodError;
            const Snapshot before = snapshot(fresh);
            FileRenamer renamer(kFakeCalls);
            const RenameResult result = renamer.rename(
                ByteText(fresh.root()), ByteText(fresh.path(c.from)), ByteText(fresh.path(c.to)));
            const std::string what = std::string(road.what) + ": " + c.from + " -> " + c.to;
            EXPECT_EQ(result.failure, c.failure) << what << " " << result.osText;
            EXPECT_EQ(snapshot(fresh),
                      c.failure == RenameFailure::None ? moved(before, c.from, c.to) : before)
                << what;
        }
    }
}

TEST_F(RenameFallbackTest, OtherRefusalsOfNoReplaceAreFinal) {
    const Snapshot before = snapshot(temp);
    for (const int error : {EEXIST, EXDEV, EACCES, EBUSY, ENOENT}) {
        fake.noReplaceError = error;
        EXPECT_FALSE(rename("a.txt", "c.txt").renamed()) << error;
    }
    EXPECT_EQ(fake.linkCalls, 0);
    EXPECT_EQ(snapshot(temp), before);
}

TEST_F(RenameFallbackTest, AFailedUnlinkTakesTheNewNameBack) {
    fake.noReplaceError = EINVAL;
    fake.unlinkError = EBUSY;
    const Snapshot before = snapshot(temp);
    const RenameResult result = rename("a.txt", "c.txt");
    EXPECT_EQ(result.failure, RenameFailure::Other);
    EXPECT_EQ(snapshot(temp), before);
}

// The placeholder goes when the move onto it fails, and only while it is the empty entry
// the program made.
TEST_F(RenameFallbackTest, APlaceholderIsRemovedOnlyWhileItIsTheOneMade) {
    fake.noReplaceError = EINVAL;
    fake.linkError = EPERM;
    const Snapshot before = snapshot(temp);
    fake.beforeRename = [](const char*, const char*, unsigned flags) {
        return flags == 0 ? EACCES : 0;
    };
    EXPECT_EQ(rename("a.txt", "c.txt").failure, RenameFailure::NoPermission);
    EXPECT_EQ(rename("other", "renamed").failure, RenameFailure::NoPermission);
    EXPECT_EQ(snapshot(temp), before);

    // Someone moves the placeholder away and puts an empty file of their own in its place.
    const std::string theirs = temp.path("c.txt");
    fake.beforeRename = [&](const char*, const char*, unsigned flags) {
        if (flags != 0) return 0;
        ::rename(theirs.c_str(), temp.path("placeholder").c_str());
        TempFolder::writeFile(theirs, "");
        return EACCES;
    };
    EXPECT_EQ(rename("a.txt", "c.txt").failure, RenameFailure::NoPermission);
    EXPECT_TRUE(TempFolder::exists(theirs));
    EXPECT_EQ(TempFolder::readFile(temp.path("a.txt")), "contents of a");
}

// Between link and unlink another user changes the folder: the old name no longer holds the
// file linked, or the folder is now a link elsewhere. Nothing outside the folder moves and
// nothing is removed that the rename did not link.
TEST_F(RenameFallbackTest, ASwapBetweenLinkAndUnlinkRemovesNothingElse) {
    fake.noReplaceError = EINVAL;
    temp.folder("victim");
    temp.file("victim/a.txt", "victim's a");
    temp.file("dir/a.txt", "contents of dir/a");

    // The old name now holds another file.
    fake.afterLink = [&] {
        ::rename(temp.path("dir/a.txt").c_str(), temp.path("dir/a.away").c_str());
        TempFolder::writeFile(temp.path("dir/a.txt"), "planted");
    };
    RenameResult result = rename("dir/a.txt", "dir/b.txt");
    EXPECT_EQ(result.failure, RenameFailure::Other);
    EXPECT_EQ(TempFolder::readFile(temp.path("dir/a.txt")), "planted");
    EXPECT_EQ(TempFolder::readFile(temp.path("dir/a.away")), "contents of dir/a");
    EXPECT_EQ(TempFolder::readFile(temp.path("dir/b.txt")), "contents of dir/a");

    // The folder is swapped for a link to the victim's folder, which holds the same name.
    ASSERT_EQ(unlink(temp.path("dir/a.txt").c_str()), 0);
    ASSERT_EQ(unlink(temp.path("dir/b.txt").c_str()), 0);
    ASSERT_EQ(::rename(temp.path("dir/a.away").c_str(), temp.path("dir/a.txt").c_str()), 0);
    fake.afterLink = [&] {
        ::rename(temp.path("dir").c_str(), temp.path("dir.moved").c_str());
        symlink(temp.path("victim").c_str(), temp.path("dir").c_str());
    };
    result = rename("dir/a.txt", "dir/b.txt");
    EXPECT_EQ(TempFolder::readFile(temp.path("victim/a.txt")), "victim's a");
    EXPECT_FALSE(TempFolder::exists(temp.path("victim/b.txt")));
    // The rename went on in the folder it resolved, wherever that now is.
    EXPECT_TRUE(result.renamed());
    EXPECT_EQ(TempFolder::readFile(temp.path("dir.moved/b.txt")), "contents of dir/a");
    EXPECT_FALSE(TempFolder::exists(temp.path("dir.moved/a.txt")));
}

// img.jpg -> IMG.jpg where the file system ignores case: the new name looks up as the file
// itself, and goes through a temporary name on every road.
TEST_F(RenameFallbackTest, ACaseOnlyRenameGoesThroughAFreeName) {
    for (const bool nodePerSpelling : {false, true})
        for (const Road& road : kRoads) {
            TempFolder fresh;
            fresh.file("img_0001.jpg", "photo");
            fake = FakeFs();
            fake.ignoresCase = true;
            fake.noReplaceError = road.noReplaceError;
            fake.linkError = road.linkError;
            fake.mknodError = road.mknodError;
            fake.nodePerSpelling = nodePerSpelling;
            FileRenamer renamer(kFakeCalls);
            const ByteText root(fresh.root()), from(fresh.path("img_0001.jpg")),
                to(fresh.path("IMG_0001.jpg"));
            EXPECT_TRUE(renamer.wouldResolve(root, from, to).caseOnly) << road.what;
            EXPECT_TRUE(renamer.rename(root, from, to).renamed()) << road.what;
            EXPECT_EQ(snapshot(fresh), (Snapshot{{"IMG_0001.jpg", "photo"}})) << road.what;
            // Ctrl+Z takes it back the same way.
            EXPECT_TRUE(renamer.rename(root, to, from).renamed()) << road.what;
            EXPECT_EQ(snapshot(fresh), (Snapshot{{"img_0001.jpg", "photo"}})) << road.what;
        }
}

TEST_F(RenameFallbackTest, ACaseOnlyRenameThatFailsHalfwayMovesTheEntryBack) {
    fake.ignoresCase = true;
    temp.file("img.jpg", "photo");
    const Snapshot before = snapshot(temp);
    // The second step, from the temporary name, is refused once.
    bool refused = false;
    fake.beforeRename = [&](const char* oldName, const char* newName, unsigned) {
        if (!refused && std::string(oldName).rfind(".vantorel-", 0) == 0 &&
            std::string(newName) == "IMG.jpg") {
            refused = true;
            return EACCES;
        }
        return 0;
    };
    EXPECT_EQ(rename("img.jpg", "IMG.jpg").failure, RenameFailure::NoPermission);
    EXPECT_TRUE(refused);
    EXPECT_EQ(snapshot(temp), before);
    // A taken temporary name is passed over, never replaced.
    fake.beforeRename = nullptr;
    temp.file(".vantorel-" + std::to_string(getpid()) + "-0", "someone's");
    const Snapshot withTemporary = snapshot(temp);
    EXPECT_TRUE(rename("img.jpg", "IMG.jpg").renamed());
    EXPECT_EQ(snapshot(temp), moved(withTemporary, "img.jpg", "IMG.jpg"));
}

// Another name that only differs in case, but for another file, stays a taken target.
TEST_F(RenameFallbackTest, AnotherFileUnderTheFoldedNameIsATakenTarget) {
    fake.ignoresCase = true;
    temp.file("img.jpg", "one");
    temp.file("IMG.JPG", "two");  // only reachable as itself on the real, case-keeping tmp
    const Snapshot before = snapshot(temp);
    EXPECT_EQ(rename("b.txt", "A.TXT").failure, RenameFailure::TargetExists);
    EXPECT_EQ(snapshot(temp), before);
}

}  // namespace
