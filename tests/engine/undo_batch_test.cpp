#include "engine/undo_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "byte_text_printer.h"
#include "engine/batch_rename.h"
#include "engine/redo_batch.h"
#include "fake_file_system.h"

namespace {

// One list and one file system for a batch and then its undo.
class FakeWindow : public BatchPorts, public UndoPorts {
public:
    struct Row {
        std::string name, path, note;
    };
    std::vector<Row> rows;
    RenameSettings current;
    FakeFileSystem fs;
    std::vector<std::string> records;

    int32_t rowCount() const override { return static_cast<int32_t>(rows.size()); }
    ByteText cellText(int32_t row, int32_t column) const override {
        return ByteText(column == 0 ? rows[row].name : rows[row].path);
    }
    void removeRow(int32_t row) override { rows.erase(rows.begin() + row); }
    void keepRow(FileRow row, RowOutcome, const RenameResult&) override {
        rows.push_back({row.name.bytes(), row.path.bytes(), ""});
    }
    RenameSettings settings() const override { return current; }
    RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath, ListedAs) override {
        return fs.rename(oldPath.bytes(), newPath.bytes());
    }
    RenameResult renameBack(const ByteText& oldPath, const ByteText& newPath, bool) override {
        return renameFile(oldPath, newPath, ListedAs::Unknown);
    }
    void appendRenameLog(const ByteText& record) override { records.push_back(record.bytes()); }
    char folderSeparator() const override { return '/'; }
    void clearList() override { rows.clear(); }
    std::optional<EntryId> entryAt(const ByteText&, const ByteText& path) override {
        return fs.entryAt(path.bytes());
    }
    // The window's ports tell a made rename by a change time; here an entry at the new path is
    // the moved one unless the file system says it was there before.
    std::set<std::string> thereBefore;
    UnsettledRow findUnsettled(const ByteText& listedPath, const ByteText& path) override {
        UnsettledRow found;
        if (fs.has(listedPath.bytes())) {
            found.at = UnsettledRow::At::Old;
        } else if (fs.has(path.bytes()) && !thereBefore.count(path.bytes())) {
            found.at = UnsettledRow::At::New;
            found.id = *fs.entryAt(path.bytes());
        }
        return found;
    }
    void appendRow(FileRow row, const ReverseFailure* failure) override {
        std::string note;
        if (failure && failure->entryReplaced) {
            note = "replaced";
        } else if (failure) {
            note = "failed " + std::to_string(static_cast<int>(failure->result.failure)) + " at " +
                   failure->stuckAt.bytes();
        }
        rows.push_back({row.name.bytes(), row.path.bytes(), note});
    }

    void list(const std::string& name, const std::string& path) {
        rows.push_back({name, path, ""});
        fs.addFile(path);
    }
};

std::string record(const std::string& from, const std::string& to) {
    return from + "\xA1\xFA" + to;
}

TEST(UndoBatchTest, ReversesTheLastRenameFirstAndRestoresTheRowsInOrder) {
    // The batch renames a_x.txt first and then a.txt onto the name a_x.txt freed: only
    // reversing the second rename first can bring both names back.
    FakeWindow window;
    window.current = {RenameMode::AddSuffix, "_x", ""};
    window.list("a_x.txt", "/d/a_x.txt");
    window.list("README", "/d/README");  // left out by the rule, but part of the batch
    window.list("a.txt", "/d/a.txt");
    window.list("b.txt", "/d/b.txt");
    window.fs.addFile("/d/b_x.txt");  // b.txt's rename fails
    const auto before = window.rows;

    const BatchRecord batch = runBatchRename(window);
    ASSERT_TRUE(window.fs.has("/d/a_x_x.txt"));
    ASSERT_TRUE(window.fs.has("/d/a_x.txt"));
    ASSERT_FALSE(window.fs.has("/d/a.txt"));
    ASSERT_EQ(window.rows.size(), 2u);
    window.records.clear();

    undoBatch(batch, window);

    EXPECT_EQ(window.records, (std::vector<std::string>{record("/d/a_x.txt", "/d/a.txt"),
                                                        record("/d/a_x_x.txt", "/d/a_x.txt")}));
    EXPECT_EQ(window.fs.entries, (std::set<std::string>{"/d", "/d/a_x.txt", "/d/README", "/d/a.txt",
                                                        "/d/b.txt", "/d/b_x.txt"}));
    ASSERT_EQ(window.rows.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(window.rows[i].name, before[i].name);
        EXPECT_EQ(window.rows[i].path, before[i].path);
        EXPECT_EQ(window.rows[i].note, "");
    }
}

TEST(UndoBatchTest, NeverReplacesAnEntryThatTookTheOldName) {
    FakeWindow window;
    window.current = {RenameMode::AddPrefix, "p_", ""};
    window.list("one.txt", "/d/one.txt");
    window.list("two.txt", "/d/two.txt");
    const BatchRecord batch = runBatchRename(window);
    ASSERT_TRUE(window.rows.empty());
    window.fs.addFile("/d/one.txt");  // a new file took the old name meanwhile
    window.records.clear();

    undoBatch(batch, window);

    // Both reverses are attempted and logged; the one that would replace fails.
    EXPECT_EQ(window.records, (std::vector<std::string>{record("/d/p_two.txt", "/d/two.txt"),
                                                        record("/d/p_one.txt", "/d/one.txt")}));
    EXPECT_TRUE(window.fs.has("/d/p_one.txt"));
    EXPECT_TRUE(window.fs.has("/d/two.txt"));
    ASSERT_EQ(window.rows.size(), 2u);
    EXPECT_EQ(window.rows[0].path, "/d/one.txt");
    EXPECT_EQ(window.rows[0].note, "failed 1 at /d/p_one.txt");
    EXPECT_EQ(window.rows[1].path, "/d/two.txt");
    EXPECT_EQ(window.rows[1].note, "");
}

TEST(UndoBatchTest, MovesOnlyTheEntriesTheBatchMoved) {
    // After the batch: p_a.txt is another file under the same name, p_b.txt was renamed back by
    // hand, p_c.txt is the batch's own but cannot go back, p_g.txt vanishes between the check
    // and the rename, p_h.txt is untouched.
    FakeWindow window;
    window.current = {RenameMode::AddPrefix, "p_", ""};
    for (const char* name : {"a.txt", "b.txt", "c.txt", "g.txt", "h.txt"}) {
        window.list(name, std::string("/w/") + name);
    }
    const BatchRecord batch = runBatchRename(window);
    ASSERT_TRUE(window.rows.empty());
    window.fs.remove("/w/p_a.txt");
    window.fs.addFile("/w/p_a.txt");
    window.fs.remove("/w/p_b.txt");
    window.fs.addFile("/w/b.txt");
    window.fs.refusals["/w/c.txt"] = {RenameFailure::NoPermission, "", {}};
    window.fs.refusals["/w/g.txt"] = {RenameFailure::SourceMissing, "", {}};
    window.records.clear();
    const auto before = window.fs.inodes;

    undoBatch(batch, window);

    // Only the entries that are still the batch's are attempted, and so logged.
    EXPECT_EQ(window.records, (std::vector<std::string>{record("/w/p_h.txt", "/w/h.txt"),
                                                        record("/w/p_g.txt", "/w/g.txt"),
                                                        record("/w/p_c.txt", "/w/c.txt")}));
    EXPECT_EQ(window.fs.inodes.at("/w/p_a.txt"), before.at("/w/p_a.txt"));
    EXPECT_EQ(window.fs.inodes.at("/w/b.txt"), before.at("/w/b.txt"));
    EXPECT_FALSE(window.fs.has("/w/a.txt"));
    EXPECT_TRUE(window.fs.has("/w/h.txt"));
    const std::vector<std::string> notes = {"replaced", "replaced", "failed 3 at /w/p_c.txt",
                                            "failed 6 at ",  // where the file went is not known
                                            ""};
    ASSERT_EQ(window.rows.size(), notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(window.rows[i].note, notes[i]) << i;
}

TEST(UndoBatchTest, RenamesNotedButNeverSettledAreLookedForAndOnlyMadeOnesTakenBack) {
    // A batch killed mid-way: its last rows' renames were noted and never settled, so their
    // moved entries are not known (EntryId zero). p_a was renamed and known; b was renamed and
    // not settled; c's rename was never made; d's file is gone; e's new name is another file's,
    // there before the batch.
    FakeWindow window;
    BatchRecord batch;
    const auto add = [&](const std::string& name, EntryId moved) {
        batch.add(FileRow{ByteText(name), ByteText("/d/" + name)}, ByteText("/d/p_" + name), moved);
    };
    window.fs.addFile("/d/p_a");
    add("a", *window.fs.entryAt("/d/p_a"));
    for (const char* name : {"b", "c", "d", "e"}) add(name, EntryId());
    window.fs.addFile("/d/p_b");
    window.fs.addFile("/d/c");
    window.fs.addFile("/d/p_e");
    window.thereBefore.insert("/d/p_e");
    const auto before = window.fs.inodes;

    undoBatch(batch, window);

    EXPECT_EQ(window.records,
              (std::vector<std::string>{record("/d/p_b", "/d/b"), record("/d/p_a", "/d/a")}));
    EXPECT_EQ(window.fs.entries, (std::set<std::string>{"/d", "/d/a", "/d/b", "/d/c", "/d/p_e"}));
    EXPECT_EQ(window.fs.inodes.at("/d/p_e"), before.at("/d/p_e"));
    const std::vector<std::string> notes = {"", "", "", "replaced", "replaced"};
    ASSERT_EQ(window.rows.size(), notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(window.rows[i].note, notes[i]) << i;
}

TEST(UndoBatchTest, ListsTheRowsOnlyOnceEveryRenameIsReversed) {
    FakeWindow window;
    window.current = {RenameMode::AddSuffix, "_x", ""};
    window.list("a.txt", "/d/a.txt");
    window.list("b", "/d/b");  // kept by the rule
    window.list("c.txt", "/d/c.txt");
    const BatchRecord batch = runBatchRename(window);
    ASSERT_EQ(window.rows.size(), 1u);

    UndoRun run(batch, window);
    EXPECT_EQ(run.stepCount(), 6);
    std::vector<std::size_t> listed;
    while (!run.done()) {
        run.step();
        listed.push_back(window.rows.size());
    }
    // Three steps walk the record back (the kept row stays until then), three list the rows.
    EXPECT_EQ(listed, (std::vector<std::size_t>{1, 1, 0, 1, 2, 3}));
    EXPECT_EQ(run.stepsMade(), 6);
    EXPECT_TRUE(window.fs.has("/d/a.txt"));
    EXPECT_TRUE(window.fs.has("/d/c.txt"));
}

TEST(UndoBatchTest, AnEmptyRecordChangesNothing) {
    FakeWindow window;
    window.list("kept.txt", "/d/kept.txt");
    undoBatch(BatchRecord(), window);
    EXPECT_EQ(window.rows.size(), 1u);
    EXPECT_TRUE(window.records.empty());
}

TEST(BatchRecordTest, GivesBackEveryRowBothWaysAndStoresLittleTwice) {
    const std::string longFolder(70000, 'f');  // longer than a shared start can say
    const std::vector<std::pair<FileRow, ByteText>> rows = {
        {{"a.txt", "/d/a.txt"}, "/d/2017_a.txt"},
        {{"", "/d/folder"}, ""},                     // a dropped folder: empty name
        {{"x.txt", "/d/y.txt"}, ""},                 // a name that is not the path's end
        {{"\xCE\xC4.txt", "\xCE\xC4.txt"}, ""},      // a relative path that is the name
        {{"aa.txt", "/aa/aa.txt"}, "/aab/aab.txt"},  // the folder changes too
        {{"b.txt", "/b.txt"}, "/b.txt.b"},           // all of the old path is shared
        {{"c.txt", ByteText("/" + longFolder + "/c.txt")}, ByteText("/" + longFolder + "/cc.txt")},
    };
    BatchRecord record;
    std::size_t renamed = 0;
    for (const auto& [row, newPath] : rows) {
        record.add(row, newPath, {renamed < 2 ? 7u : 9u, 100 + renamed});
        if (!newPath.empty()) ++renamed;
    }
    record.settle();

    std::vector<std::size_t> order;
    std::size_t ids = 0;
    bool backward = false;
    const auto check = [&](std::size_t i, const BatchRecord::Entry& entry) {
        order.push_back(i);
        EXPECT_EQ(ByteText(entry.name), rows[i].first.name) << i;
        EXPECT_EQ(ByteText(entry.path), rows[i].first.path) << i;
        EXPECT_EQ(entry.renamed, !rows[i].second.empty()) << i;
        EXPECT_EQ(ByteText(entry.newPath), rows[i].second) << i;
        if (entry.renamed) {
            const std::size_t nth = backward ? --ids : ids++;
            EXPECT_EQ(entry.moved, (EntryId{nth < 2 ? 7u : 9u, 100 + nth})) << i;
        }
    };
    record.forEach(check);
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
    order.clear();
    backward = true;
    record.forEachBackward(check);
    EXPECT_EQ(order, (std::vector<std::size_t>{6, 5, 4, 3, 2, 1, 0}));

    // The paths once each, x.txt's name apart, and of each new path only what is new.
    std::size_t paths = 0;
    for (const auto& row : rows) paths += row.first.path.size();
    // x.txt; "2017_"; "b/aab"; ".b"; past the 65535 shared bytes, the f's left and "/c".
    const std::size_t expected = paths + 5 + 5 + 5 + 2 + (70000 - 65534) + 2;
    // An inode and a birth time per renamed row, and a device per run of rows on one device.
    const std::size_t idBytes = renamed * 16 + 2 * 24;
    EXPECT_LE(record.bytes(),
              sizeof(BatchRecord) + sizeof(std::string) + expected + rows.size() * 16 + idBytes);
}

TEST(BatchRecordTest, RowsAcrossManyChunksComeBackInBothDirections) {
    // Enough text for several chunks, with rows that store nothing in between.
    std::vector<std::pair<FileRow, ByteText>> rows;
    for (int i = 0; i < 30000; ++i) {
        const std::string path = "/d/" + std::string(static_cast<std::size_t>(i % 50), 'x') + "/f" +
                                 std::to_string(i) + ".txt";
        const std::string name = "f" + std::to_string(i) + ".txt";
        if (i % 7 == 0) {
            rows.push_back({{"", ""}, ""});
        } else if (i % 3 == 0) {
            rows.push_back({{ByteText(name), ByteText(path)}, ByteText(path + ".moved")});
        } else {
            rows.push_back({{ByteText(name), ByteText(path)}, ""});
        }
    }
    // Renamed rows on three devices in turn, a run of them at a time.
    const auto movedOf = [](std::size_t i) { return EntryId{i / 5000 % 3, 1000000 + i}; };
    BatchRecord record;
    for (std::size_t i = 0; i < rows.size(); ++i)
        record.add(rows[i].first, rows[i].second, movedOf(i));
    record.settle();
    std::size_t seen = 0;
    const auto check = [&](std::size_t i, const BatchRecord::Entry& entry) {
        ++seen;
        ASSERT_EQ(ByteText(entry.path), rows[i].first.path) << i;
        ASSERT_EQ(ByteText(entry.name), rows[i].first.name) << i;
        ASSERT_EQ(ByteText(entry.newPath), rows[i].second) << i;
        if (entry.renamed) {
            ASSERT_EQ(entry.moved, movedOf(i)) << i;
        }
    };
    record.forEach(check);
    record.forEachBackward(check);
    EXPECT_EQ(seen, 2 * rows.size());
}

}  // namespace

namespace {

// The window of above, keeping what the batch and its undo tell a history of every row.
class HistoryWindow : public FakeWindow {
public:
    struct Told {
        std::size_t index;
        std::string from, to;
        RowFate fate;
        EntryId moved;
    };
    std::vector<Told> done, reversed;
    void rowDone(std::size_t index, const FileRow& row, const ByteText& newPath,
                 const RowFate& fate, const EntryId& moved) override {
        done.push_back({index, row.path.bytes(), newPath.bytes(), fate, moved});
    }
    void rowReversed(std::size_t index, const FileRow&, const ByteText& from, const ByteText& to,
                     const RowFate& fate, const EntryId& moved) override {
        reversed.push_back({index, from.bytes(), to.bytes(), fate, moved});
    }
};

TEST(RedoBatchTest, EveryRowIsToldAndARedoMovesOnlyWhatTheUndoLeft) {
    HistoryWindow window;
    window.current = {RenameMode::AddPrefix, "p_", ""};
    window.list("a.txt", "/d/a.txt");
    window.list("README", "/d/README");  // outside the rule's limits
    window.list("b.txt", "/d/b.txt");
    window.list("c.txt", "/d/c.txt");
    window.fs.addFile("/d/p_c.txt");  // c's target is taken
    const BatchRecord batch = runBatchRename(window);
    ASSERT_EQ(window.done.size(), 4u);
    EXPECT_TRUE(window.done[0].fate.moved());
    EXPECT_EQ(window.done[0].moved, *window.fs.entryAt("/d/p_a.txt"));
    EXPECT_EQ(window.done[1].fate.kept, KeptReason::OutsideLimits);
    EXPECT_EQ(window.done[3].fate.kept, KeptReason::Failed);
    EXPECT_EQ(window.done[3].fate.failure, RenameFailure::TargetExists);

    undoBatch(batch, window);
    ASSERT_EQ(window.reversed.size(), 2u);  // b then a: the renamed rows, last first
    EXPECT_EQ(window.reversed[0].index, 2u);
    EXPECT_EQ(window.reversed[0].from, "/d/p_b.txt");
    EXPECT_EQ(window.reversed[0].to, "/d/b.txt");

    // The redo's record as the history gives it: the rows the undo moved back, each with the
    // entry it left at the old path; the batch's reasons for the rest.
    BatchRecord redo;
    RedoRun::Kept kept;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string path = window.done[i].from;
        const FileRow row{ByteText(path.substr(3)), ByteText(path)};
        const auto back = std::find_if(window.reversed.begin(), window.reversed.end(),
                                       [&](const auto& r) { return r.index == i; });
        if (back != window.reversed.end()) {
            redo.add(row, ByteText(back->from), back->moved);
        } else {
            redo.add(row, ByteText());
            kept.emplace_back(i, window.done[i].fate);
        }
    }
    window.fs.remove("/d/b.txt");
    window.fs.addFile("/d/b.txt");  // another file took b's old name since
    window.records.clear();
    window.done.clear();
    RedoRun run(redo, kept, window, window);
    while (!run.done()) run.step();

    EXPECT_TRUE(window.fs.has("/d/p_a.txt"));
    EXPECT_TRUE(window.fs.has("/d/b.txt"));
    EXPECT_FALSE(window.fs.has("/d/p_b.txt"));
    EXPECT_EQ(window.records, (std::vector<std::string>{record("/d/a.txt", "/d/p_a.txt")}));
    ASSERT_EQ(window.done.size(), 2u);
    EXPECT_TRUE(window.done[0].fate.moved());
    EXPECT_EQ(window.done[1].fate.kept, KeptReason::EntryReplaced);
    // The list holds what the redo kept, in order, the replaced one with its reason.
    ASSERT_EQ(window.rows.size(), 3u);
    EXPECT_EQ(window.rows[0].path, "/d/README");
    EXPECT_EQ(window.rows[1].path, "/d/b.txt");
    EXPECT_EQ(window.rows[1].note, "replaced");
    EXPECT_EQ(window.rows[2].path, "/d/c.txt");
}

}  // namespace
