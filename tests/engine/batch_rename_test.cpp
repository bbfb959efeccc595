/*
 * Tests runBatchRename and BatchRun, which walk a list of file rows through BatchPorts. For each
 * row the run reads the path and then the name, fetches the settings, attempts the rename and
 * writes a log record. The row is then removed; if it was not renamed, it goes back through
 * keepRow with an outcome. FakePorts writes every call into one ordered list, so the tests pin
 * down the sequence, including that settings are read anew for each row. Further tests cover
 * previews of rows ahead, rows renamed out of turn, renames through a temporary name, and rows the
 * mode cannot handle.
 */
#include "engine/batch_rename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "byte_text_printer.h"
#include "fake_file_system.h"

namespace {

// A work list and a window in memory, over a fake file system. Every call is written to
// `calls`, so a test can check the order in which the run uses them.
class FakePorts : public BatchPorts {
public:
    // One keepRow call: the row's path, the outcome it was kept with and the rename result behind
    // it.
    struct Kept {
        std::string path;
        RowOutcome outcome;
        RenameResult result;
    };

    // Column 0 of a row is its name and column 1 its path, as cellText shows.
    std::vector<FileRow> rows;
    RenameSettings current;
    // Renames reach this fake disk. Tests put a result into fs.refusals under a target path to
    // make the rename of that target return it.
    FakeFileSystem fs;
    // When false, removeRow leaves the list as it is, which shows that the run relies on the count
    // taken at the start.
    bool removeShrinksList = true;
    // Mutable because the const overrides record their calls too.
    mutable std::vector<std::string> calls;
    std::vector<std::pair<ByteText, ByteText>> renames;
    std::vector<ByteText> records;
    std::vector<Kept> kept;

    int32_t rowCount() const override {
        calls.push_back("rowCount");
        return static_cast<int32_t>(rows.size());
    }
    // A row outside the list gives an empty text instead of failing.
    ByteText cellText(int32_t row, int32_t column) const override {
        calls.push_back("cell " + std::to_string(row) + "," + std::to_string(column));
        if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return ByteText();
        return column == 0 ? rows[row].name : rows[row].path;
    }
    void removeRow(int32_t row) override {
        calls.push_back("remove " + std::to_string(row));
        if (removeShrinksList && row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
            rows.erase(rows.begin() + row);
        }
    }
    // A kept row is appended, so rows that stay end up after the untouched ones, in the order they
    // were kept.
    void keepRow(FileRow row, RowOutcome outcome, const RenameResult& result) override {
        calls.push_back("keep " + row.path.bytes());
        kept.push_back({row.path.bytes(), outcome, result});
        rows.push_back(std::move(row));
    }
    RenameSettings settings() const override {
        calls.push_back("settings");
        return current;
    }
    // The ListedAs argument is ignored; the fake disk alone decides the result.
    RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath, ListedAs) override {
        calls.push_back("rename " + oldPath.bytes() + " " + newPath.bytes());
        renames.emplace_back(oldPath, newPath);
        return fs.rename(oldPath.bytes(), newPath.bytes());
    }
    void appendRenameLog(const ByteText& record) override {
        calls.push_back("log " + record.bytes());
        records.push_back(record);
    }
    char folderSeparator() const override { return '/'; }

    // Lists the row and creates the file. Rows pushed onto rows directly are listed without
    // existing on disk.
    void addFile(const char* name, const char* path) {
        rows.push_back({name, path});
        fs.addFile(path);
    }
    std::vector<std::string> rowPaths() const {
        std::vector<std::string> paths;
        for (const FileRow& row : rows) paths.push_back(row.path.bytes());
        return paths;
    }
};

// Builds an expected log record: the old and new paths joined by the two-byte separator the run's
// records use.
ByteText record(const char* oldPath, const char* newPath) {
    return ByteText(std::string(oldPath) + "\xA1\xFA" + newPath);
}

TEST(RunBatchRenameTest, EmptyListDoesNothing) {
    FakePorts ports;
    ports.current = {RenameMode::AddPrefix, "x", ""};
    const BatchRecord done = runBatchRename(ports);
    // With no rows, the run asks nothing more, not even the settings.
    EXPECT_EQ(ports.calls, std::vector<std::string>{"rowCount"});
    EXPECT_TRUE(done.empty());
}

TEST(RunBatchRenameTest, HandlesRowsFirstFirstReadingPathBeforeName) {
    FakePorts ports;
    ports.current = {RenameMode::AddSuffix, "_x", ""};
    ports.addFile("a.txt", "/d/a.txt");
    ports.addFile("b.txt", "/d/b.txt");
    ports.addFile("c.txt", "/d/c.txt");

    runBatchRename(ports);

    // Path (column 1) is read before name (column 0). Settings are fetched again for every row,
    // the log follows the rename, and row 0 is always the next one, because each renamed row is
    // removed.
    const std::vector<std::string> expected = {
        "rowCount",
        "cell 0,1",
        "cell 0,0",
        "settings",
        "rename /d/a.txt /d/a_x.txt",
        "log /d/a.txt\xA1\xFA/d/a_x.txt",
        "remove 0",
        "cell 0,1",
        "cell 0,0",
        "settings",
        "rename /d/b.txt /d/b_x.txt",
        "log /d/b.txt\xA1\xFA/d/b_x.txt",
        "remove 0",
        "cell 0,1",
        "cell 0,0",
        "settings",
        "rename /d/c.txt /d/c_x.txt",
        "log /d/c.txt\xA1\xFA/d/c_x.txt",
        "remove 0",
    };
    EXPECT_EQ(ports.calls, expected);
    EXPECT_TRUE(ports.rows.empty());
    // The set also holds the folder "/d" from when the fake disk was filled.
    EXPECT_EQ(ports.fs.entries,
              (std::set<std::string>{"/d", "/d/a_x.txt", "/d/b_x.txt", "/d/c_x.txt"}));
}

// Rows renamed out of turn (in lanes) by the time the batch stops: those are handled where they
// stand, in order, and the rows between them stay listed, untouched.
TEST(RunBatchRenameTest, AStoppedBatchHandlesTheRowsRenamedAheadWhereTheyStand) {
    // For indexes in madeAhead, renameAndRecord stands for a rename already done in a lane. It
    // records "lane N" and renames on the fake disk without calling renameFile or appendRenameLog.
    // Other indexes fall back to the base version. rowDone collects the indexes handed to it.
    struct LanePorts : FakePorts {
        std::set<std::size_t> madeAhead;
        std::vector<std::size_t> done;
        RenameResult renameAndRecord(std::size_t index, const ByteText& oldPath,
                                     const ByteText& newPath, ListedAs listed) override {
            if (madeAhead.count(index) == 0) {
                return BatchPorts::renameAndRecord(index, oldPath, newPath, listed);
            }
            calls.push_back("lane " + std::to_string(index));
            return fs.rename(oldPath.bytes(), newPath.bytes());
        }
        void rowDone(std::size_t index, const FileRow&, const ByteText&, const RowFate&,
                     const EntryId&) override {
            done.push_back(index);
        }
    } ports;
    ports.current = {RenameMode::AddSuffix, "_x", ""};
    for (const char* name : {"a.t", "b.t", "c.t", "d.t", "e.t", "f.t"}) {
        ports.addFile(name, (std::string("/w/") + name).c_str());
    }
    // Because e_x.t already exists, e's rename fails and e is kept.
    ports.fs.addFile("/w/e_x.t");  // its lane found the new name taken
    BatchRecord record;
    BatchRun run(ports, &record);
    // One step handles row a (index 0). The preview then covers indexes 1 to 4, and only then are
    // 2 and 4 marked as made ahead.
    run.step();
    run.forRowsAhead(1, 4, [](std::size_t, const FileRow&, const ByteText&) { return true; });
    ports.madeAhead = {2, 4};
    ports.calls.clear();
    // The calls after the clear hold no cell or settings reads. Row c was at list position 1 and e
    // at position 2 when removed, since a and c had already left. e, which failed, is removed and
    // then kept.
    run.settleMade([&](std::size_t index) { return ports.madeAhead.count(index) != 0; });
    EXPECT_TRUE(run.done());
    // rowDone is called for the failed row 4 as well, and the record holds one entry each for a, c
    // and e.
    EXPECT_EQ(ports.done, (std::vector<std::size_t>{0, 2, 4}));
    // b and d stay where they stood, f was never looked at; e failed and goes to the end.
    EXPECT_EQ(ports.rowPaths(), (std::vector<std::string>{"/w/b.t", "/w/d.t", "/w/f.t", "/w/e.t"}));
    EXPECT_EQ(ports.calls, (std::vector<std::string>{"lane 2", "remove 1", "lane 4", "remove 2",
                                                     "keep /w/e.t"}));
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(ports.fs.entries, (std::set<std::string>{"/w", "/w/a_x.t", "/w/b.t", "/w/c_x.t",
                                                       "/w/d.t", "/w/e.t", "/w/e_x.t", "/w/f.t"}));
}

// "b" has no "." after its name, so it gets no new path and is never told.
TEST(RunBatchRenameTest, TellsTheRowsToComeWithWhatEachWillBecome) {
    FakePorts ports;
    ports.current = {RenameMode::AddSuffix, "_x", ""};
    ports.addFile("a.txt", "/w/a.txt");
    ports.addFile("b", "/w/b");  // no new path: passed over
    ports.addFile("c.txt", "/w/c.txt");
    ports.addFile("d.txt", "/w/d.txt");
    BatchRun run(ports, nullptr);
    run.step();
    std::vector<std::string> ahead;
    const auto note = [&](std::size_t index, const FileRow& row, const ByteText& newPath) {
        ahead.push_back(std::to_string(index) + " " + row.path.bytes() + " " + newPath.bytes());
        return true;
    };
    // Start 1 and count 2 cover rows 1 and 2; only c is told, and 3 is returned as the first index
    // not covered.
    EXPECT_EQ(run.forRowsAhead(1, 2, note), 3);
    EXPECT_EQ(ahead, (std::vector<std::string>{"2 /w/c.txt /w/c_x.txt"}));
    ahead.clear();
    // Rows already handled are never told again; the end is the batch's own.
    EXPECT_EQ(run.forRowsAhead(0, 100, note), 4);
    EXPECT_EQ(ahead, (std::vector<std::string>{"2 /w/c.txt /w/c_x.txt", "3 /w/d.txt /w/d_x.txt"}));
    while (!run.done()) run.step();
    EXPECT_EQ(ports.renames.back(), std::make_pair(ByteText("/w/d.txt"), ByteText("/w/d_x.txt")));
}

TEST(RunBatchRenameTest, TakesTheRowCountOnce) {
    // A list that does not shrink still gets exactly as many passes as it had rows.
    FakePorts ports;
    // The run reads and removes row 0 each time. With a list that does not shrink, both passes see
    // a.txt, and the second rename of it fails; two records and one row count show the count taken
    // at the start bounds the loop.
    ports.current = {RenameMode::AddPrefix, "x", ""};
    ports.addFile("a.txt", "/d/a.txt");
    ports.addFile("b.txt", "/d/b.txt");
    ports.removeShrinksList = false;

    runBatchRename(ports);

    EXPECT_EQ(std::count(ports.calls.begin(), ports.calls.end(), "rowCount"), 1);
    EXPECT_EQ(std::count(ports.calls.begin(), ports.calls.end(), "remove 0"), 2);
    EXPECT_EQ(ports.records.size(), 2u);
}

// The cases use ReplaceText "old" to "new". old2's target exists, and old3's folder would become
// the absent /new. old4 and old5 meet set refusals. same.txt holds no "old", so its new path
// equals the old one: the row stays Unchanged with TargetExists and is still logged. Nameless and
// dot-less rows are OutsideLimits and not logged.
TEST(RunBatchRenameTest, EachRowsOutcomeAndReasonRowsNotRenamedStayInOrder) {
    struct Case {
        const char* name;
        const char* path;
        bool renamed;
        RowOutcome outcome;  // for a row that stays
        RenameFailure failure;
        bool logged;
    };
    const auto refused = [](RenameFailure failure, const char* text) {
        RenameResult result;
        result.failure = failure;
        result.osText = text;
        return result;
    };
    const RenameResult noAccess = refused(RenameFailure::NoPermission, "");
    const RenameResult busy = refused(RenameFailure::Other, "Device or resource busy");
    const std::vector<Case> cases = {
        {"old1.txt", "/d/old1.txt", true, {}, RenameFailure::None, true},
        {"old2.txt", "/d/old2.txt", false, RowOutcome::Failed, RenameFailure::TargetExists, true},
        {"old3.txt", "/old/old3.txt", false, RowOutcome::Failed, RenameFailure::FolderMissing,
         true},
        {"old4.txt", "/d/old4.txt", false, RowOutcome::Failed, RenameFailure::NoPermission, true},
        {"old5.txt", "/d/old5.txt", false, RowOutcome::Failed, RenameFailure::Other, true},
        {"same.txt", "/d/same.txt", false, RowOutcome::Unchanged, RenameFailure::TargetExists,
         true},
        {"README", "/d/README", false, RowOutcome::OutsideLimits, RenameFailure::None, false},
        {"", "/d/old6", false, RowOutcome::OutsideLimits, RenameFailure::None, false},
        {"old7.txt", "/d/old7.txt", true, {}, RenameFailure::None, true},
    };
    FakePorts ports;
    ports.current = {RenameMode::ReplaceText, "old", "new"};
    for (const Case& c : cases) ports.addFile(c.name, c.path);
    ports.fs.addFile("/d/new2.txt");
    ports.fs.refusals["/d/new4.txt"] = noAccess;
    ports.fs.refusals["/d/new5.txt"] = busy;

    const BatchRecord done = runBatchRename(ports);

    std::vector<std::string> stayed;
    std::size_t records = 0;
    std::size_t k = 0;
    for (const Case& c : cases) {
        if (c.logged) ++records;
        if (c.renamed) continue;
        stayed.push_back(c.path);
        ASSERT_LT(k, ports.kept.size()) << c.path;
        EXPECT_EQ(ports.kept[k].path, c.path);
        EXPECT_EQ(ports.kept[k].outcome, c.outcome) << c.path;
        EXPECT_EQ(ports.kept[k].result.failure, c.failure) << c.path;
        ++k;
    }
    // kept[3] is old5, the fourth row not renamed; its OS text is passed through unchanged.
    EXPECT_EQ(ports.kept[3].result.osText, "Device or resource busy");
    EXPECT_EQ(ports.rowPaths(), stayed);
    EXPECT_EQ(ports.records.size(), records);
    // Seven of the nine rows are logged, yet the returned record has an entry for every row.
    EXPECT_EQ(done.size(), cases.size());
    EXPECT_TRUE(ports.fs.has("/d/new1.txt"));
    EXPECT_TRUE(ports.fs.has("/d/new7.txt"));
}

TEST(RunBatchRenameTest, LogsEveryAttemptAlsoWhenTheRenameFails) {
    FakePorts ports;
    // SplitKeepFront "-" turns a-1.txt into a.txt. a-2.txt then aims at the same taken name. Every
    // attempt is logged, even one whose new path equals the old or whose file is gone.
    ports.current = {RenameMode::SplitKeepFront, "-", ""};
    ports.addFile("a-1.txt", "/d/a-1.txt");      // renamed to /d/a.txt
    ports.addFile("a-2.txt", "/d/a-2.txt");      // same target: the rename fails
    ports.addFile("photo.jpg", "/d/photo.jpg");  // no keyword: the new path equals the old one
    ports.rows.push_back({"gone.txt", "/d/gone.txt"});  // listed but no longer there

    runBatchRename(ports);

    const std::vector<std::pair<ByteText, ByteText>> expectedRenames = {
        {"/d/a-1.txt", "/d/a.txt"},
        {"/d/a-2.txt", "/d/a.txt"},
        {"/d/photo.jpg", "/d/photo.jpg"},
        {"/d/gone.txt", "/d/gone.txt"},
    };
    EXPECT_EQ(ports.renames, expectedRenames);
    const std::vector<ByteText> expectedRecords = {
        record("/d/a-1.txt", "/d/a.txt"),
        record("/d/a-2.txt", "/d/a.txt"),
        record("/d/photo.jpg", "/d/photo.jpg"),
        record("/d/gone.txt", "/d/gone.txt"),
    };
    EXPECT_EQ(ports.records, expectedRecords);
    EXPECT_EQ(ports.rowPaths(),
              (std::vector<std::string>{"/d/a-2.txt", "/d/photo.jpg", "/d/gone.txt"}));
    EXPECT_EQ(ports.fs.entries,
              (std::set<std::string>{"/d", "/d/a.txt", "/d/a-2.txt", "/d/photo.jpg"}));
}

// A rename through a temporary name (a case-only one where case is ignored): each step that
// reached the disk has its record, never the one that did not happen; a file left at the
// temporary name stays listed, and Ctrl+Z takes it back from there.
TEST(RunBatchRenameTest, EachStepThroughATemporaryNameHasItsRecord) {
    FakePorts ports;
    ports.current = {RenameMode::ReplaceText, "k", "K"};
    ports.addFile("k1.txt", "/d/k1.txt");
    ports.addFile("k2.txt", "/d/k2.txt");
    ports.addFile("k3.txt", "/d/k3.txt");
    // Builds a result that passed through a temporary path, with a fixed moved entry id, ending
    // where end says.
    const auto via = [](RenameFailure failure, RenameResult::Via end, const char* path) {
        RenameResult result;
        result.failure = failure;
        result.via = end;
        result.viaPath = ByteText(path);
        result.moved = EntryId{1, 30};
        return result;
    };
    // k1 goes through .t0 on to its new name, giving two records. k2 fails and comes back from
    // .t1, also two records. k3 fails and stays at .t2, giving one record.
    ports.fs.refusals["/d/K1.txt"] = via(RenameFailure::None, RenameResult::Via::OnToNew, "/d/.t0");
    ports.fs.refusals["/d/K2.txt"] =
        via(RenameFailure::TargetExists, RenameResult::Via::BackToOld, "/d/.t1");
    ports.fs.refusals["/d/K3.txt"] =
        via(RenameFailure::TargetExists, RenameResult::Via::StayedThere, "/d/.t2");

    const BatchRecord batch = runBatchRename(ports);

    EXPECT_EQ(ports.records,
              (std::vector<ByteText>{record("/d/k1.txt", "/d/.t0"), record("/d/.t0", "/d/K1.txt"),
                                     record("/d/k2.txt", "/d/.t1"), record("/d/.t1", "/d/k2.txt"),
                                     record("/d/k3.txt", "/d/.t2")}));
    EXPECT_EQ(ports.rowPaths(), (std::vector<std::string>{"/d/k2.txt", "/d/k3.txt"}));
    std::vector<std::string> taken;
    // Among the entries marked renamed, k2's step out and back is absent. k3's entry has the
    // temporary path as its new path.
    batch.forEach([&](std::size_t, const BatchRecord::Entry& entry) {
        if (entry.renamed) taken.push_back(std::string(entry.path) + ">" + entry.newPath);
    });
    EXPECT_EQ(taken, (std::vector<std::string>{"/d/k1.txt>/d/K1.txt", "/d/k3.txt>/d/.t2"}));
}

TEST(RunBatchRenameTest, NewFolderThatDoesNotExistFailsAndIsLogged) {
    // AddPrefix on a file in a folder named like its base name changes the folder too.
    FakePorts ports;
    // The record holds the full new path with the changed folder, and the row is kept with
    // FolderMissing.
    ports.current = {RenameMode::AddPrefix, "2017_", ""};
    ports.addFile("trip.jpg", "/trip/trip.jpg");

    runBatchRename(ports);

    ASSERT_EQ(ports.records.size(), 1u);
    EXPECT_EQ(ports.records[0], record("/trip/trip.jpg", "/2017_trip/2017_trip.jpg"));
    ASSERT_EQ(ports.kept.size(), 1u);
    EXPECT_EQ(ports.kept[0].result.failure, RenameFailure::FolderMissing);
    EXPECT_EQ(ports.rowPaths(), std::vector<std::string>{"/trip/trip.jpg"});
}

TEST(RunBatchRenameTest, NoModeKeepsRowsWithoutRenameOrRecord) {
    FakePorts ports;
    // With NoMode nothing is renamed or logged, and every row is kept in its order.
    ports.current = {RenameMode::NoMode, "x", "y"};
    ports.addFile("a.txt", "/d/a.txt");
    ports.addFile("README", "/d/README");
    ports.addFile("b.c.txt", "/d/b.c.txt");

    runBatchRename(ports);

    EXPECT_TRUE(ports.renames.empty());
    EXPECT_TRUE(ports.records.empty());
    EXPECT_EQ(ports.rowPaths(), (std::vector<std::string>{"/d/a.txt", "/d/README", "/d/b.c.txt"}));
    // The name is tested before the mode.
    EXPECT_EQ(ports.kept[0].outcome, RowOutcome::NoMode);
    EXPECT_EQ(ports.kept[1].outcome, RowOutcome::OutsideLimits);
}

TEST(RunBatchRenameTest, RowsOutsideTheLimitsStayWithoutRenameOrRecord) {
    FakePorts ports;
    // SplitKeepBack "-" keeps the piece after "-", so IMG-1.jpg becomes 1.jpg and x-2.png becomes
    // 2.png. The four rows left keep their relative order, and every one of them is OutsideLimits.
    ports.current = {RenameMode::SplitKeepBack, "-", ""};
    ports.addFile("IMG-1.jpg", "/d/IMG-1.jpg");
    ports.addFile("README", "/d/README");        // no "."
    ports.addFile("", "/d/folder");              // a dropped folder's row has an empty name
    ports.addFile("notes.", "/d/notes.");        // the only "." is the last byte
    ports.addFile("photo.jpg", "/d/photo.jpg");  // the keyword mode lacks its second piece
    ports.addFile("x-2.png", "/d/x-2.png");

    runBatchRename(ports);

    const std::vector<std::pair<ByteText, ByteText>> expectedRenames = {
        {"/d/IMG-1.jpg", "/d/1.jpg"},
        {"/d/x-2.png", "/d/2.png"},
    };
    EXPECT_EQ(ports.renames, expectedRenames);
    const std::vector<ByteText> expectedRecords = {
        record("/d/IMG-1.jpg", "/d/1.jpg"),
        record("/d/x-2.png", "/d/2.png"),
    };
    EXPECT_EQ(ports.records, expectedRecords);
    EXPECT_EQ(ports.rowPaths(),
              (std::vector<std::string>{"/d/README", "/d/folder", "/d/notes.", "/d/photo.jpg"}));
    for (const auto& kept : ports.kept) EXPECT_EQ(kept.outcome, RowOutcome::OutsideLimits);
}

}  // namespace
