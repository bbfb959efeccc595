// The rename history on disk: what a batch, its undo and its redo leave for the next start, a
// program killed mid-batch, two programs at once, a damaged or foreign file, and its limits.
#include "platform/rename_history.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/statfs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/private_folder.h"
#include "platform_fixture.h"

namespace {

// Splits at the last slash, so "/d/f0.txt" gives the name "f0.txt". A path with no slash makes
// rfind return npos, npos + 1 wraps to 0, and the whole string becomes the name.
FileRow rowAt(const std::string& path) {
    return FileRow{ByteText(path.substr(path.rfind('/') + 1)), ByteText(path)};
}

// Gives each inode a distinct EntryId whose third field also moves with the inode, so stored
// entries can be compared with idOf(n) by value.
EntryId idOf(uint64_t inode) {
    return EntryId{2049, inode, 1700000000123456789ULL + inode, false};
}

// A batch of `count` rows in /d: every third row kept because its target existed.
void writeBatch(RenameHistory& history, int count, uint64_t firstInode = 100,
                int commitEvery = 1000) {
    // Every batch gets the one root "/d" with idOf(1). Rows are added with their index as their
    // position and committed in slices of commitEvery, and the commit after the loop takes the
    // rest. The entry is left open: callers finish() it, or the kill tests leave it unfinished on
    // purpose.
    ASSERT_TRUE(history.begin(HistoryKind::Batch, 0, {{ByteText("/d"), idOf(1)}}));
    for (int i = 0; i < count; ++i) {
        const std::string old = "/d/f" + std::to_string(i) + ".txt";
        const std::string neu = "/d/x_f" + std::to_string(i) + ".txt";
        // For count n, the kept rows number n / 3 in integer division. With count 7, rows 2 and 5
        // are kept, so 5 rows carry an entry and 2 carry an empty EntryId.
        const RowFate fate =
            i % 3 == 2 ? RowFate{KeptReason::Failed, RenameFailure::TargetExists} : RowFate{};
        history.addRow(static_cast<std::size_t>(i), rowAt(old), ByteText(old), ByteText(neu), fate,
                       fate.moved() ? idOf(firstInode + i) : EntryId{});
        if ((i + 1) % commitEvery == 0) history.commit();
    }
    history.commit();
}

// A plain copy of one stored entry, so expectations compare std::string and EntryId values instead
// of the record's own types.
struct Row {
    std::string name, path, newPath;
    bool renamed;
    EntryId moved;
};

// Collects entries in the order forEach yields them and drops the index, so rows[i] is the i-th
// entry yielded, which the tests then read by position.
std::vector<Row> rowsOf(const StoredBatch& batch) {
    std::vector<Row> rows;
    batch.record.forEach([&](std::size_t, const BatchRecord::Entry& e) {
        rows.push_back({std::string(e.name), std::string(e.path), e.newPath, e.renamed, e.moved});
    });
    return rows;
}

// Takes the batch back in the history as an undo that moved every movable row back.
void recordUndo(RenameHistory& history, int64_t batch, uint64_t inodeShift = 0) {
    // Replays the stored batch as an undo entry. Each renamed row is added at its own index, going
    // from newPath back to path. Its entry is shifted by inodeShift so a later redo can be checked
    // to carry the undo's entry, not the batch's. Kept rows are skipped, so the undo of a 9-row
    // batch from writeBatch holds 6 rows, and finish() closes the entry at once.
    const auto stored = history.loadForUndo(batch);
    ASSERT_TRUE(stored);
    ASSERT_TRUE(history.begin(HistoryKind::Undo, batch, stored->roots));
    stored->record.forEach([&](std::size_t i, const BatchRecord::Entry& e) {
        if (!e.renamed) return;
        EntryId back = e.moved;
        back.inode += inodeShift;
        history.addRow(i, FileRow{ByteText(e.name), ByteText(e.path)}, ByteText(e.newPath),
                       ByteText(e.path), RowFate{}, back);
    });
    history.finish();
}

// The mirror of recordUndo: each renamed row from loadForRedo is added going from path to newPath
// again, with the entry the stored record gives, and the entry is finished at once.
void recordRedo(RenameHistory& history, int64_t batch) {
    const auto stored = history.loadForRedo(batch);
    ASSERT_TRUE(stored);
    ASSERT_TRUE(history.begin(HistoryKind::Redo, batch, stored->roots));
    stored->record.forEach([&](std::size_t i, const BatchRecord::Entry& e) {
        if (!e.renamed) return;
        history.addRow(i, FileRow{ByteText(e.name), ByteText(e.path)}, ByteText(e.path),
                       ByteText(e.newPath), RowFate{}, e.moved);
    });
    history.finish();
}

// The history folder sits two levels down in a fresh TempFolder and does not exist yet, so opening
// the history must create it; file is where the database is expected inside it.
class RenameHistoryTest : public testing::Test {
protected:
    TempFolder tmp;
    std::string folder = tmp.path("state/vantorel");
    std::string file = folder + "/" + RenameHistory::kFileName;
};

TEST_F(RenameHistoryTest, ABatchIsThereForTheNextStartWithEveryRowItsFateAndItsEntry) {
    // current() is read before finish() because it names the open entry. The scope then destroys
    // this instance, so the checks below run against a new one that starts from the file.
    int64_t id = 0;
    {
        RenameHistory history(folder);
        ASSERT_TRUE(history.available());
        writeBatch(history, 7);
        id = history.current();
        history.finish();
    }
    // The history's own folder must end up 0700 and its database 0600.
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "no one else reads the user's history";

    // 7 rows with rows 2 and 5 kept leaves 5 moved. kept holds pairs of row index and fate, and
    // its first pair is row 2.
    RenameHistory again(folder);
    EXPECT_TRUE(again.takeCutShort().empty()) << "a finished batch was not cut short";
    const auto undoable = again.undoable();
    ASSERT_TRUE(undoable);
    EXPECT_EQ(undoable->id, id);
    EXPECT_EQ(undoable->rows, 7);
    EXPECT_EQ(undoable->moved, 5);
    const auto stored = again.loadForUndo(id);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->roots.size(), 1u);
    EXPECT_EQ(stored->roots[0].path, ByteText("/d"));
    EXPECT_EQ(stored->roots[0].identity, idOf(1));
    const std::vector<Row> rows = rowsOf(*stored);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].name, "f0.txt");
    EXPECT_EQ(rows[0].path, "/d/f0.txt");
    EXPECT_EQ(rows[0].newPath, "/d/x_f0.txt");
    EXPECT_TRUE(rows[0].renamed);
    EXPECT_EQ(rows[0].moved, idOf(100));
    EXPECT_FALSE(rows[2].renamed) << "a kept row has nothing to take back";
    ASSERT_EQ(stored->kept.size(), 2u);
    EXPECT_EQ(stored->kept[0].first, 2u);
    EXPECT_EQ(stored->kept[0].second.kept, KeptReason::Failed);
    EXPECT_EQ(stored->kept[0].second.failure, RenameFailure::TargetExists);
}

TEST_F(RenameHistoryTest, ANameThatIsNotThePathsEndIsKept) {
    RenameHistory history(folder);
    // begin accepts an empty root list.
    ASSERT_TRUE(history.begin(HistoryKind::Batch, 0, {}));
    // A dropped folder's row has the empty name; a name that only ends the path's last part.
    history.addRow(0, FileRow{ByteText(""), ByteText("/d/sub")}, ByteText("/d/sub"),
                   ByteText("/d/x_sub"), RowFate{}, idOf(5));
    // Names are stored as given, not derived from the path: "b.txt" for "/d/ab.txt" comes back as
    // is, where rowAt would have made "ab.txt".
    history.addRow(1, FileRow{ByteText("b.txt"), ByteText("/d/ab.txt")}, ByteText("/d/ab.txt"),
                   ByteText("/d/x_ab.txt"), RowFate{}, idOf(6));
    const int64_t id = history.current();
    history.finish();
    const std::vector<Row> rows = rowsOf(*history.loadForUndo(id));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "");
    EXPECT_EQ(rows[1].name, "b.txt");
}

TEST_F(RenameHistoryTest, UndoGoesBackBatchByBatchAndRedoComesForwardInTheOrderTakenBack) {
    RenameHistory history(folder);
    std::vector<int64_t> batches;
    for (int b = 0; b < 3; ++b) {
        // Three batches of 4 rows each, whose entries start at inodes 1000, 2000 and 3000.
        writeBatch(history, 4, 1000 * (b + 1));
        batches.push_back(history.current());
        history.finish();
    }
    for (int b = 2; b >= 0; --b) {
        // Each undo is recorded by a new instance that is destroyed at the end of its pass, newest
        // batch first, with entries shifted by 7. The first instance, still open, then sees all
        // three taken back.
        RenameHistory restarted(folder);  // every level survives a restart
        ASSERT_EQ(restarted.undoable()->id, batches[b]);
        recordUndo(restarted, batches[b], 7);
    }
    EXPECT_FALSE(history.undoable()) << "nothing left to take back";
    ASSERT_TRUE(history.redoable());
    EXPECT_EQ(history.redoable()->id, batches[0]) << "the batch taken back last comes first";
    // The redo expects the entry the undo left at the old path.
    const auto redo = history.loadForRedo(batches[0]);
    const std::vector<Row> rows = rowsOf(*redo);
    EXPECT_TRUE(rows[0].renamed);
    EXPECT_EQ(rows[0].path, "/d/f0.txt");
    EXPECT_EQ(rows[0].newPath, "/d/x_f0.txt");
    EXPECT_EQ(rows[0].moved.inode, 1000u + 7);
    recordRedo(history, batches[0]);
    // After batches[0] and batches[1] are redone, the top of undo is batches[1] and the top of
    // redo is batches[2].
    EXPECT_EQ(history.redoable()->id, batches[1]);
    recordRedo(history, batches[1]);
    EXPECT_EQ(history.undoable()->id, batches[1]);
    EXPECT_EQ(history.redoable()->id, batches[2]);
    // An undo after a redo takes back what the redo moved, with the entries it left.
    const auto again = history.loadForUndo(batches[1]);
    // 2007 is the undo's shift of 7, handed on through recordRedo's use of e.moved.
    EXPECT_EQ(rowsOf(*again)[0].moved.inode, 2000u + 7);

    // A new batch ends the redo of what was taken back before it.
    writeBatch(history, 2, 9000);
    history.finish();
    EXPECT_FALSE(history.redoable());
    EXPECT_NE(history.undoable()->id, batches[2]);
}

TEST_F(RenameHistoryTest, AProgramKilledMidBatchLeavesEverySliceItCommittedAndIsToldOnce) {
    // The child commits rows 0 to 2499 in three slices through writeBatch, then rows 2500 to 2504
    // in one more slice. It dies with rows 2505 to 2509 uncommitted and no finish().
    const int status = runInChild([&] {
        RenameHistory history(folder);
        writeBatch(history, 2500, 100, 1000);  // commits at 1000, 2000 and 2500
        for (int i = 2500; i < 2510; ++i) {
            const std::string old = "/d/f" + std::to_string(i) + ".txt";
            history.addRow(i, rowAt(old), ByteText(old), ByteText(old + "_"), RowFate{}, idOf(i));
            if (i == 2504) history.commit();
        }
        raise(SIGKILL);  // mid-slice: the last five rows were never committed
        return 0;
    });
    // A failing check in the child would return a code instead; the test expects runInChild to
    // give -1 for a child ended by its own SIGKILL.
    ASSERT_EQ(status, -1);
    RenameHistory next(folder);
    const std::vector<HistoryEntry> cut = next.takeCutShort();
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].rows, 2505);
    // Of the 2500 writeBatch rows, 2500 / 3 = 833 were kept, and all five extra committed rows
    // moved: 2505 − 833 = 1672 moved.
    EXPECT_EQ(cut[0].moved, 2505 - 2500 / 3);
    // A second instance opened after next finds nothing to report, so next's takeCutShort already
    // marked the entry as told.
    EXPECT_TRUE(RenameHistory(folder).takeCutShort().empty()) << "told once";
    // What it holds can be taken back, newest first.
    const auto undoable = next.undoable();
    ASSERT_TRUE(undoable);
    EXPECT_EQ(undoable->id, cut[0].id);
    EXPECT_EQ(rowsOf(*next.loadForUndo(cut[0].id)).size(), 2505u);
}

TEST_F(RenameHistoryTest, RenamesNotedAheadComeBackAfterAKillAndGoOnceSettled) {
    // Notes rows from to to − 1 ahead of renaming, each going from its old path to that path plus
    // "_". It then tells the history that every index below to has been noted.
    const auto noteRows = [](RenameHistory& history, int from, int to) {
        for (int i = from; i < to; ++i) {
            const std::string old = "/d/f" + std::to_string(i) + ".txt";
            history.intend(static_cast<std::size_t>(i), rowAt(old), ByteText(old + "_"));
        }
        history.intendedUpTo(static_cast<std::size_t>(to));
    };
    // Return codes 1 to 4 each mark one failed check. Reaching SIGKILL is the only way to the
    // expected -1.
    const int status = runInChild([&] {
        RenameHistory history(folder);
        if (!history.begin(HistoryKind::Batch, 0, {{ByteText("/d"), idOf(1)}})) return 1;
        noteRows(history, 0, 100);
        // Nothing is renamed before its note has landed.
        if (history.intended(0)) return 2;
        history.awaitIntended(0);
        // Once awaitIntended(0) returns, notes 0 to 99 have landed, and index 100 was never noted.
        if (!history.intended(99) || history.intended(100)) return 3;
        // Only rows 0 to 39 are settled with addRow and committed; rows 40 to 99 are noted only.
        for (int i = 0; i < 40; ++i) {
            const std::string old = "/d/f" + std::to_string(i) + ".txt";
            history.addRow(i, rowAt(old), ByteText(old), ByteText(old + "_"), RowFate{}, idOf(i));
        }
        history.commit();
        // A batch's slice is not waited for; this one is, to be there after the kill.
        if (history.trouble() != HistoryTrouble::None) return 4;
        // Noted, never handed over: these were never renamed.
        noteRows(history, 100, 150);
        raise(SIGKILL);
        return 0;
    });
    ASSERT_EQ(status, -1);
    RenameHistory next(folder);
    const auto undoable = next.undoable();
    ASSERT_TRUE(undoable);
    const std::vector<Row> rows = rowsOf(*next.loadForUndo(undoable->id));
    // 40 settled rows with their entries, then the 60 noted ones, taken as renamed by an entry
    // that is looked for when they are taken back.
    ASSERT_EQ(rows.size(), 100u);
    // Rows 0 to 39 carry idOf(i); rows 40 to 99 have an empty EntryId and still count as renamed.
    // The exact size of 100 means notes 100 to 149 do not appear.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].renamed) << i;
        EXPECT_EQ(rows[i].path, "/d/f" + std::to_string(i) + ".txt");
        EXPECT_EQ(rows[i].newPath, rows[i].path + "_");
        EXPECT_EQ(rows[i].moved == EntryId(), i >= 40) << i;
    }

    // A batch killed before any row was settled can still be taken back.
    const int early = runInChild([&] {
        // Nothing is settled here: ten notes under root "/e" are awaited and the child dies. The
        // entry offered afterwards names "/e" as its folder.
        RenameHistory history(folder);
        if (!history.begin(HistoryKind::Batch, 0, {{ByteText("/e"), idOf(1)}})) return 1;
        noteRows(history, 0, 10);
        history.awaitIntended(0);
        raise(SIGKILL);
        return 0;
    });
    ASSERT_EQ(early, -1);
    RenameHistory third(folder);
    ASSERT_TRUE(third.undoable());
    EXPECT_EQ(third.undoable()->folder, ByteText("/e"));
    EXPECT_EQ(rowsOf(*third.loadForUndo(third.undoable()->id)).size(), 10u);

    // A batch that ends whole keeps none of its notes.
    ASSERT_TRUE(third.begin(HistoryKind::Batch, 0, {{ByteText("/d"), idOf(1)}}));
    noteRows(third, 0, 30);
    third.awaitIntended(0);
    for (int i = 0; i < 30; ++i) {
        const std::string old = "/d/f" + std::to_string(i) + ".txt";
        third.addRow(i, rowAt(old), ByteText(old), ByteText(old + "_"), RowFate{}, idOf(i));
    }
    third.finish();
    // The intents table is read directly. After finish(), no note may remain for the newest entry,
    // the one with the highest id.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT count(*) FROM intents WHERE entry=(SELECT max(id) FROM "
                                 "entries)",
                                 -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(RenameHistoryTest, ABatchAnotherRunningProgramWritesIsNotTakenBackUnderIt) {
    RenameHistory mine(folder);
    writeBatch(mine, 3);
    const int64_t finished = mine.current();
    mine.finish();
    // Two pipes order the processes. The child writes to ready once its batch is committed, then
    // blocks reading go until the parent lets it exit without finish().
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    if (child == 0) {
        RenameHistory other(folder);
        writeBatch(other, 3, 500);  // committed, not finished
        char c = 0;
        if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    // While the child runs, its newer committed batch is neither offered to this program's undo
    // nor reported as cut short.
    EXPECT_EQ(mine.undoable()->id, finished);
    EXPECT_TRUE(mine.takeCutShort().empty()) << "the other program is still at it";
    ASSERT_EQ(write(go[1], &c, 1), 1);
    int status;
    waitpid(child, &status, 0);
    // After the child exits unfinished, its entry is reported once, but undo still offers this
    // program's own finished batch first.
    EXPECT_EQ(mine.takeCutShort().size(), 1u) << "once it has gone without finishing";
    EXPECT_EQ(mine.undoable()->id, finished) << "this program's own batch comes first";
    // Another program started now, as after a restart, takes back what the ended one left.
    const pid_t next = fork();
    if (next == 0) {
        RenameHistory other(folder);
        const auto undoable = other.undoable();
        _exit(undoable && undoable->id != finished ? 0 : 1);
    }
    waitpid(next, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A redo cut short (the program killed, or stopped with Esc) leaves files at their new names:
// Ctrl+Z after a restart takes those back, and only those.
TEST_F(RenameHistoryTest, ARedoCutShortCanBeTakenBack) {
    int64_t batch = 0;
    {
        RenameHistory history(folder);
        // 9 rows with rows 2, 5 and 8 kept leaves 6 renamed. The undo moves all 6 back and leaves
        // nothing to undo.
        writeBatch(history, 9);
        batch = history.current();
        history.finish();
        recordUndo(history, batch);
        EXPECT_FALSE(history.undoable());
    }
    const int status = runInChild([&] {
        RenameHistory history(folder);
        const auto stored = history.loadForRedo(batch);
        if (!stored || !history.begin(HistoryKind::Redo, batch, stored->roots)) return 1;
        // The child redoes only the first two renamed rows, commits them and dies, so two files
        // sit at their new names.
        int redone = 0;
        stored->record.forEach([&](std::size_t i, const BatchRecord::Entry& e) {
            if (!e.renamed || redone == 2) return;
            ++redone;
            history.addRow(i, FileRow{ByteText(e.name), ByteText(e.path)}, ByteText(e.path),
                           ByteText(e.newPath), RowFate{}, e.moved);
        });
        history.commit();
        raise(SIGKILL);
        return 0;
    });
    ASSERT_EQ(status, -1);
    RenameHistory next(folder);
    // The cut-short redo is offered under the batch's own id, with exactly the 2 redone rows to
    // take back, while the redo of the rest stays offered.
    EXPECT_EQ(next.takeCutShort().size(), 1u);
    const auto undoable = next.undoable();
    ASSERT_TRUE(undoable) << "the files the redo moved are there to take back";
    EXPECT_EQ(undoable->id, batch);
    int toMove = 0;
    for (const Row& row : rowsOf(*next.loadForUndo(batch))) toMove += row.renamed;
    EXPECT_EQ(toMove, 2);
    ASSERT_TRUE(next.redoable()) << "the rest can still be done again";
    recordUndo(next, batch);
    EXPECT_FALSE(next.undoable());
}

// A history that lost what it held (its file cut to nothing, or its WAL deleted after a kill
// before any checkpoint) says so at the next start, once; a history merely reopened does not.
TEST_F(RenameHistoryTest, AHistoryThatLostItsNewestEntriesSaysSo) {
    // Each case writes one finished batch, then has a child finish a second one and die before any
    // checkpoint, then applies lose to the database file.
    const struct {
        const char* what;
        std::function<void(const std::string&)> lose;
    } cases[] = {
        {"reopened as it was", [](const std::string&) {}},
        {"cut to 0 bytes",
         [](const std::string& file) { ASSERT_EQ(truncate(file.c_str(), 0), 0); }},
        {"its WAL deleted",
         [](const std::string& file) {
             unlink((file + "-wal").c_str());
             unlink((file + "-shm").c_str());
         }},
    };
    for (const auto& c : cases) {
        // A fresh TempFolder per case keeps one case's WAL and told-once state out of the next.
        TempFolder fresh;
        const std::string here = fresh.path("state/vantorel");
        const std::string db = here + "/" + RenameHistory::kFileName;
        {
            RenameHistory first(here);
            writeBatch(first, 3);
            first.finish();
        }
        // Killed after one more batch: its commits sit in the WAL, never checkpointed.
        ASSERT_EQ(runInChild([&] {
                      RenameHistory history(here);
                      writeBatch(history, 3, 300);
                      history.finish();
                      raise(SIGKILL);
                      return 0;
                  }),
                  -1);
        c.lose(db);
        // Only the two damaging cases expect lostNewest(). The first new instance tells, and the
        // one opened right after must not.
        const bool lost = std::string(c.what) != "reopened as it was";
        EXPECT_EQ(RenameHistory(here).lostNewest(), lost) << c.what;
        EXPECT_FALSE(RenameHistory(here).lostNewest()) << c.what << ": told once";
    }
}

// Ctrl+Z's hint names the folder a batch ran in: the one all its roots lie in.
TEST_F(RenameHistoryTest, AnEntryNamesTheFolderAllItsRootsLieIn) {
    const struct {
        std::vector<const char*> roots;
        const char* folder;
    } cases[] = {
        {{"/d/photos"}, "/d/photos"},
        {{"/d/photos", "/d/photos/2017"}, "/d/photos"},
        {{"/d/ab", "/d/ac"}, "/d"},
        {{"/d/a", "/e/a", "/d/b"}, "/"},
        {{"/"}, "/"},
    };
    // The folder is the deepest common ancestor taken by whole path parts: "/d/ab" and "/d/ac"
    // give "/d", not "/d/a", and roots under both "/d" and "/e" give "/". Each case finishes its
    // own one-row batch in the same history, so undoable() is that case's batch.
    RenameHistory history(folder);
    for (const auto& c : cases) {
        std::vector<HistoryRoot> roots;
        for (const char* root : c.roots) roots.push_back({ByteText(root), idOf(1)});
        ASSERT_TRUE(history.begin(HistoryKind::Batch, 0, roots));
        history.addRow(0, rowAt("/d/f.txt"), ByteText("/d/f.txt"), ByteText("/d/x.txt"), RowFate{},
                       idOf(7));
        history.finish();
        EXPECT_EQ(history.undoable()->folder.bytes(), c.folder) << c.roots.front();
    }
}

// Two windows share one history: Ctrl+Z in each takes back its own batch, a redo does its own
// again, and a batch ends only its own window's redo. A window that has ended leaves its batches
// to the others.
TEST_F(RenameHistoryTest, EachProgramTakesBackAndRedoesItsOwnBatches) {
    RenameHistory mine(folder);
    writeBatch(mine, 3);
    const int64_t a = mine.current();
    mine.finish();
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    // signal and await send or take one byte on a pipe and report whether it went through.
    const auto signal = [](int fd) {
        char c = 0;
        return write(fd, &c, 1) == 1;
    };
    const auto await = [](int fd) {
        char c = 0;
        return read(fd, &c, 1) == 1;
    };
    // The child's exit codes: 3 if its own batch b is not its top undo, 1 if a pipe step fails, 4
    // if its redo is no longer b after this window's new batch, and 0 otherwise.
    const pid_t child = fork();
    if (child == 0) {
        RenameHistory other(folder);
        writeBatch(other, 3, 500);
        const int64_t b = other.current();
        other.finish();
        if (other.undoable()->id != b) _exit(3);
        if (!signal(ready[1]) || !await(go[0])) _exit(1);
        recordUndo(other, b);  // taken back after the first window took back its own
        if (!signal(ready[1]) || !await(go[0])) _exit(1);
        // The first window's batch since ended its own redo, not this one's.
        const auto redo = other.redoable();
        _exit(redo && redo->id == b ? 0 : 4);
    }
    // The parent waits until b is finished, then checks that its own a, not the newer b, is
    // offered.
    ASSERT_TRUE(await(ready[0]));
    ASSERT_TRUE(mine.undoable());
    EXPECT_EQ(mine.undoable()->id, a) << "not the newer batch of the other running window";
    recordUndo(mine, a);
    EXPECT_FALSE(mine.undoable()) << "the other window's batch is its own while it runs";
    ASSERT_TRUE(signal(go[1]) && await(ready[0]));
    // After the child has taken b back, this window's redo still offers a.
    ASSERT_TRUE(mine.redoable());
    EXPECT_EQ(mine.redoable()->id, a) << "not the batch the other window took back since";
    // Batch c ends a's redo in this window. The child then checks that its own redo of b is still
    // there.
    writeBatch(mine, 3, 900);
    const int64_t c = mine.current();
    mine.finish();
    EXPECT_FALSE(mine.redoable());
    ASSERT_TRUE(signal(go[1]));
    int status = 0;
    // Once the child has exited, after c is undone nothing is left to undo, since a and b were
    // both taken back.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    EXPECT_EQ(mine.undoable()->id, c);
    recordUndo(mine, c);
    EXPECT_FALSE(mine.undoable()) << "b was taken back, a too";
    EXPECT_EQ(mine.redoable()->id, c);
    recordRedo(mine, c);
    // What the ended window took back is left to the others to do again.
    const auto redo = mine.redoable();
    ASSERT_TRUE(redo);
    EXPECT_NE(redo->id, a);
    EXPECT_NE(redo->id, c);
}

TEST_F(RenameHistoryTest, TwoProgramsWritingAtOnceLoseNothing) {
    constexpr int kBatches = 15, kRows = 400;
    std::vector<pid_t> children;
    // Each of two children writes 15 batches of 400 rows committed every 50 and undoes batches 3,
    // 7 and 11. Exit 2 means the history was not available to it.
    for (int p = 0; p < 2; ++p) {
        const pid_t child = fork();
        if (child == 0) {
            RenameHistory history(folder);
            if (!history.available()) _exit(2);
            for (int b = 0; b < kBatches; ++b) {
                writeBatch(history, kRows, 100, 50);
                const int64_t id = history.current();
                history.finish();
                if (b % 4 == 3) recordUndo(history, id);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    RenameHistory history(folder);
    EXPECT_TRUE(history.takeCutShort().empty());
    // An undo holds only renamed rows, 400 − 133 = 267. So 2 × 15 × 400 + 2 × 3 × 267 = 12000 +
    // 1602 = 13602 rows.
    EXPECT_EQ(history.rowCount(), 2 * kBatches * kRows + 2 * 3 * (kRows - kRows / 3));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    // integrity_check's first result row reads "ok" when SQLite finds no damage.
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
}

// Another program holding the history's write lock (sqlite3's BEGIN EXCLUSIVE) keeps the entry
// from the history, never the caller waiting on it: the write gives up within a moment, the
// entry written so far stays unfinished, and trouble() says the lock was why.
TEST_F(RenameHistoryTest, ALockAnotherProgramHoldsEndsTheEntryAtOnceAndSaysWhy) {
    RenameHistory history(folder);
    ASSERT_TRUE(history.available());
    writeBatch(history, 3);
    history.finish();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // lock takes SQLite's exclusive lock on a second connection and keeps it until release
    // commits; BEGIN EXCLUSIVE must succeed or the test stops.
    const auto lock = [&] {
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    };
    const auto release = [&] { sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr); };
    const auto seconds = [](auto since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };

    lock();
    auto started = std::chrono::steady_clock::now();
    // begin must fail in under 3 seconds, with trouble Locked and no open entry, which current()
    // shows as 0.
    EXPECT_FALSE(history.begin(HistoryKind::Batch, 0, {{ByteText("/d"), idOf(1)}}));
    EXPECT_LT(seconds(started), 3.0);
    EXPECT_EQ(history.trouble(), HistoryTrouble::Locked);
    EXPECT_EQ(history.current(), 0);
    release();

    // Taken mid-entry: the slice after it gives up, and so does every write after that.
    ASSERT_TRUE(history.begin(HistoryKind::Batch, 0, {{ByteText("/d"), idOf(1)}}));
    EXPECT_EQ(history.trouble(), HistoryTrouble::None);
    const int64_t id = history.current();
    const auto add = [&](int i) {
        const std::string old = "/d/f" + std::to_string(i) + ".txt";
        history.addRow(static_cast<std::size_t>(i), rowAt(old), ByteText(old),
                       ByteText(old + ".new"), RowFate{}, idOf(500 + i));
    };
    add(0);
    history.commit();
    // Row 0 is committed before the lock. Rows 1 to 39 each commit into the lock, and those 39
    // commits plus finish must together take under 3 seconds.
    lock();
    started = std::chrono::steady_clock::now();
    for (int i = 1; i < 40; ++i) {
        add(i);
        history.commit();
    }
    history.finish();
    EXPECT_LT(seconds(started), 3.0) << "one wait of a moment, not one per slice";
    EXPECT_EQ(history.trouble(), HistoryTrouble::Locked);
    release();
    sqlite3_close(other);

    // The entry is read back raw. Its finished column stays 0, and its rows column counts only row
    // 0.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* entry = nullptr;
    sqlite3_prepare_v2(db, "SELECT finished, rows FROM entries WHERE id=?", -1, &entry, nullptr);
    sqlite3_bind_int64(entry, 1, id);
    ASSERT_EQ(sqlite3_step(entry), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(entry, 0), 0) << "an entry not kept whole is not marked whole";
    EXPECT_EQ(sqlite3_column_int64(entry, 1), 1) << "what was committed before the lock stays";
    sqlite3_finalize(entry);
    sqlite3_close(db);
}

// A history whose disk stops answering mid-batch (its FUSE daemon stopped, as a NAS that went
// away) never holds the caller: each write is made on the history's own thread, the caller
// waits a moment at most, and trouble() says the disk did not answer. Run on bindfs in a mount
// namespace of its own.
TEST_F(RenameHistoryTest, ADiskThatStopsAnsweringNeverHoldsTheCaller) {
    // Skipped unless run as root with /dev/fuse and bindfs present.
    if (geteuid() != 0) GTEST_SKIP() << "a private mount namespace needs root";
    if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse";
    if (std::system("command -v bindfs >/dev/null") != 0) GTEST_SKIP() << "bindfs is not installed";
    const std::string below = tmp.path("below");
    const std::string mounted = tmp.path("mounted");
    const int status = runInChild([&] {
        // unshare gives the child its own mount namespace, and MS_REC | MS_PRIVATE keeps the
        // bindfs mount out of the parent's. Either failing returns 90, which the parent turns into
        // a skip.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr))
            return 90;
        mkdir(below.c_str(), 0700);
        mkdir(mounted.c_str(), 0700);
        const pid_t daemon = fork();
        if (daemon == 0) {
            // bindfs runs in the foreground (-f) as the child's own process, so SIGSTOP on that
            // pid freezes every answer from the mount. 127 marks a failed exec.
            execlp("bindfs", "bindfs", "-f", below.c_str(), mounted.c_str(), nullptr);
            _exit(127);
        }
        // Polls statfs every 10 ms, up to 500 tries or about 5 seconds, until the mount point
        // reports the filesystem type checked for. Return 91 if it never does.
        struct statfs fs {};
        for (int i = 0; i < 500 && !(statfs(mounted.c_str(), &fs) == 0 && fs.f_type == 0x65735546);
             ++i) {
            usleep(10000);
        }
        if (fs.f_type != 0x65735546) return 91;
        // Left to the thread a stalled write holds: it ends with this child.
        auto* history = new RenameHistory(mounted + "/state/vantorel");
        if (!history->available()) return 92;
        if (!history->begin(HistoryKind::Batch, 0, {{ByteText("/d"), idOf(1)}})) return 93;
        const auto add = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const std::string old = "/d/f" + std::to_string(i) + ".txt";
                history->addRow(static_cast<std::size_t>(i), rowAt(old), ByteText(old),
                                ByteText(old + ".new"), RowFate{}, idOf(500 + i));
            }
        };
        add(0, 100);
        history->commit();
        // After 100 rows are committed while the daemon still answers, the daemon is stopped, so
        // later writes to the mount block.
        kill(daemon, SIGSTOP);
        double longest = 0;
        // timed keeps in longest the longest wall time of any call it wraps.
        const auto timed = [&](const std::function<void()>& call) {
            const auto start = std::chrono::steady_clock::now();
            call();
            longest = std::max(
                longest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        };
        // 59 more slices of 100 rows (rows 100 to 5999) are committed 50 ms apart, each commit
        // timed. Then finish, trouble and undoable are timed too, and every call must stay under a
        // second.
        for (int slice = 1; slice < 60; ++slice) {
            add(slice * 100, slice * 100 + 100);
            timed([&] { history->commit(); });
            usleep(50000);
        }
        timed([&] { history->finish(); });
        HistoryTrouble trouble = HistoryTrouble::None;
        timed([&] { trouble = history->trouble(); });
        timed([&] { history->undoable(); });
        // stuck() is read while the daemon is still stopped. The daemon is then resumed and
        // terminated so the mount ends before the child returns.
        const bool stuck = history->stuck();
        kill(daemon, SIGCONT);
        kill(daemon, SIGTERM);
        waitpid(daemon, nullptr, 0);
        if (trouble != HistoryTrouble::Stalled) return 10;
        if (!stuck) return 11;
        if (history->available()) return 12;
        std::fprintf(stderr, "longest call %.3f s\n", longest);
        return longest < 1.0 ? 0 : 13;
    });
    if (status == 90) GTEST_SKIP() << "no private mount namespace here";
    if (status == 91) GTEST_SKIP() << "bindfs did not mount";
    EXPECT_EQ(status, 0) << "10: not told stalled, 11: nothing under way, 12: still offered, "
                            "13: a call held the caller a second or more";
}

TEST_F(RenameHistoryTest, ADamagedOrForeignFileIsSetAsideAndANewHistoryBegun) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // Each case leaves at the history's path a file that RenameHistory must set aside rather than
    // use.
    const std::vector<Case> cases = {
        {"bytes that are no database",
         [](const std::string& path) { TempFolder::writeFile(path, std::string(5000, 'x')); }},
        {"another program's database",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a history whose pages were overwritten",
         [](const std::string& path) {
             {
                 // A 3000-row batch makes the file span many pages. The junk then covers three
                 // pages starting at offset 4096.
                 RenameHistory history(path.substr(0, path.rfind('/')));
                 writeBatch(history, 3000);
                 history.finish();
             }
             const int fd = open(path.c_str(), O_WRONLY);
             const std::string junk(4096 * 3, '\x5a');
             // The first page stays, so the file still looks like SQLite of ours.
             ASSERT_EQ(pwrite(fd, junk.data(), junk.size(), 4096), ssize_t(junk.size()));
             close(fd);
         }},
        {"64 KiB of random bytes in the middle of a history, past the pages a start reads",
         [](const std::string& path) {
             {
                 RenameHistory history(path.substr(0, path.rfind('/')));
                 // Eight 2000-row batches make the file larger than 256 KiB. The junk goes at half
                 // the size rounded down to a multiple of 4096: a 1,000,000-byte file gives
                 // 500,000 / 4096 = 122 pages, so offset 499,712. Seed 7 makes the junk the same
                 // on every run.
                 for (int b = 0; b < 8; ++b) {
                     writeBatch(history, 2000);
                     history.finish();
                 }
             }
             struct stat info;
             ASSERT_EQ(stat(path.c_str(), &info), 0);
             ASSERT_GT(info.st_size, 4 * 65536) << "the history is smaller than the case means";
             std::string junk(65536, '\0');
             std::mt19937 random(7);
             for (char& c : junk) c = static_cast<char>(random());
             const int fd = open(path.c_str(), O_WRONLY);
             ASSERT_EQ(pwrite(fd, junk.data(), junk.size(), info.st_size / 2 / 4096 * 4096),
                       ssize_t(junk.size()));
             close(fd);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder own;
        const std::string where = own.path("state");
        // made must be a descriptor (≥ 0) and is closed at once; the state folder then exists for
        // make to write into.
        const int made = openPrivateFolder(where, true);
        ASSERT_GE(made, 0);
        close(made);
        const std::string path = where + "/" + RenameHistory::kFileName;
        c.make(path);
        struct stat before;
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        RenameHistory history(where);
        ASSERT_TRUE(history.available());
        ASSERT_FALSE(history.setAside().empty());
        struct stat aside;
        ASSERT_EQ(stat(history.setAside().c_str(), &aside), 0) << "kept, not deleted";
        // The set-aside path has the damaged file's inode, so the file was moved aside, not copied
        // or rewritten.
        EXPECT_EQ(aside.st_ino, before.st_ino);
        writeBatch(history, 2);
        history.finish();
        EXPECT_TRUE(history.undoable());
        // A second instance accepts the new history and sets nothing aside.
        EXPECT_TRUE(RenameHistory(where).setAside().empty()) << "the new one is ours";
    }
}

TEST_F(RenameHistoryTest, AFolderOthersCanWriteOrAFileThatIsALinkIsNotUsed) {
    tmp.folder("state");
    tmp.folder("state/open", 0777);
    // A folder with mode 0777 is refused outright: available() is false.
    EXPECT_FALSE(RenameHistory(tmp.path("state/open")).available());
    tmp.folder("state/linked", 0700);
    const std::string victim = tmp.file("victim.txt", "the user's own file");
    // In a 0700 folder, the history's file name is made a symbolic link to a user's file.
    tmp.link(std::string("state/linked/") + RenameHistory::kFileName, victim);
    RenameHistory history(tmp.path("state/linked"));
    // The link itself is set aside; the file it pointed at is never written.
    EXPECT_TRUE(history.available());
    std::string contents(100, '\0');
    const int fd = open(victim.c_str(), O_RDONLY);
    // Reads at most 100 bytes and cuts the buffer to the count read; the user's file must still
    // hold exactly its text.
    contents.resize(static_cast<std::size_t>(read(fd, contents.data(), contents.size())));
    close(fd);
    EXPECT_EQ(contents, "the user's own file");
}

// The database and SQLite's -wal and -shm are reached through the folder held at the check: a
// folder swapped for a link to another one afterwards leads nowhere.
TEST_F(RenameHistoryTest, ItsFilesStayInTheFolderCheckedWhenThatFolderIsSwapped) {
    tmp.folder("state", 0700);
    const std::string other = tmp.folder("elsewhere", 0777);
    RenameHistory history(tmp.path("state"));
    ASSERT_TRUE(history.available());
    // After the history is open, the checked folder is renamed to moved, and a link named state,
    // pointing at a 0777 folder, takes its place.
    ASSERT_EQ(rename(tmp.path("state").c_str(), tmp.path("moved").c_str()), 0);
    ASSERT_EQ(symlink(other.c_str(), tmp.path("state").c_str()), 0);
    writeBatch(history, 50);
    history.finish();
    ASSERT_TRUE(history.undoable());
    const std::string name = RenameHistory::kFileName;
    // The database and both SQLite side files must be in moved, and none of them in elsewhere.
    for (const std::string& file : {name, name + "-wal", name + "-shm"}) {
        EXPECT_FALSE(TempFolder::exists(other + "/" + file)) << file;
        EXPECT_TRUE(TempFolder::exists(tmp.path("moved/") + file)) << file;
    }
}

TEST_F(RenameHistoryTest, ItKeepsTheNewestBatchesWithinItsCountAndItsSize) {
    {
        // A count of 3 batches, and a size of 1 GiB so large that only the count applies.
        RenameHistory history(folder, RenameHistory::Limits{3, int64_t{1} << 30});
        std::vector<int64_t> ids;
        for (int b = 0; b < 5; ++b) {
            writeBatch(history, 10);
            ids.push_back(history.current());
            history.finish();
            // Batch ids[1] is undone right after it is written, which adds a 7-row undo entry.
            if (b == 1) recordUndo(history, ids.back());
        }
        // The three newest batches are undone newest first, and each must be the top of undo when
        // its turn comes.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(history.undoable()->id, ids[4 - i]);
            recordUndo(history, ids[4 - i]);
        }
        EXPECT_FALSE(history.undoable()) << "the two oldest went, with the undo of one";
        // 3 batches of 10 rows plus their 3 undos of 10 − 10/3 = 7 rows each: 30 + 21 = 51. So
        // ids[0], ids[1] and ids[1]'s undo were dropped.
        EXPECT_EQ(history.rowCount(), 3 * 10 + 3 * 7);
    }
    TempFolder other;
    // 6 batches of 2000 rows under a size limit of 150 × 1024 = 153,600 bytes. After each finish
    // the size stays within it, so older rows are dropped, yet some remain and fewer than all
    // 12,000.
    RenameHistory small(other.path("s"), RenameHistory::Limits{50, 150 * 1024});
    for (int b = 0; b < 6; ++b) {
        writeBatch(small, 2000);
        small.finish();
        EXPECT_LE(small.usedBytes(), 150 * 1024) << "batch " << b;
    }
    EXPECT_GT(small.rowCount(), 0);
    EXPECT_LT(small.rowCount(), 6 * 2000);
}

}  // namespace
