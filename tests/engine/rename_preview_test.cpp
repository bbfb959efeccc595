/*
 * Checks previewRename and previewWarns against one shared table of rows, settings and extra
 * entries, and then runs the real batch on the same in-memory tree to check that the preview's
 * outcome matches what the batch does. Each test builds a fresh FakeFileSystem per case with
 * treeFor, so the probe counts it checks start at zero. OneRowBatch connects runBatchRename to
 * that tree, so the batch's renames meet the same existing targets and missing folders that the
 * preview probed.
 */
#include "engine/rename_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_text_printer.h"
#include "engine/batch_rename.h"
#include "fake_file_system.h"

namespace {

// otherEntries are added as files, each with all its parent folders; newPath and folderChanges are
// what the preview must report.
struct Case {
    const char* what;
    FileRow row;
    RenameSettings settings;
    std::vector<std::string> otherEntries;  // besides the row's file
    PreviewOutcome outcome;
    const char* newPath;
    bool folderChanges;
};

// A function-local static, built on first call and shared by reference across the three
// table-driven tests.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"plain",
         {"a.txt", "/d/a.txt"},
         {RenameMode::AddPrefix, "p_", ""},
         {},
         PreviewOutcome::Rename,
         "/d/p_a.txt",
         false},
        {"no mode",
         {"a.txt", "/d/a.txt"},
         {RenameMode::NoMode, "", ""},
         {},
         PreviewOutcome::NoMode,
         "",
         false},
        {"no dot",
         {"README", "/d/README"},
         {RenameMode::AddPrefix, "p_", ""},
         {},
         PreviewOutcome::NameWithoutParts,
         "",
         false},
        {"dropped folder",
         {"", "/d/folder"},
         {RenameMode::NoMode, "", ""},
         {},
         PreviewOutcome::NameWithoutParts,
         "",
         false},
        {"keyword missing",
         {"photo.jpg", "/d/photo.jpg"},
         {RenameMode::SplitKeepBack, "-", ""},
         {},
         PreviewOutcome::KeywordMissing,
         "",
         false},
        {"unchanged",
         {"a.txt", "/d/a.txt"},
         {RenameMode::ReplaceText, "zz", "y"},
         {},
         PreviewOutcome::Unchanged,
         "/d/a.txt",
         false},
        {"target exists",
         {"a.txt", "/d/a.txt"},
         {RenameMode::AddSuffix, "_v2", ""},
         {"/d/a_v2.txt"},
         PreviewOutcome::TargetExists,
         "/d/a_v2.txt",
         false},
        // Every "a" of the whole path changes, the folder's included.
        {"folder missing",
         {"a.txt", "/srv/data/a.txt"},
         {RenameMode::AddSuffix, "_v2", ""},
         {},
         PreviewOutcome::FolderMissing,
         "/srv/da_v2ta_v2/a_v2.txt",
         true},
        {"moves folder",
         {"a.txt", "/srv/data/a.txt"},
         {RenameMode::AddSuffix, "_v2", ""},
         {"/srv/da_v2ta_v2"},
         PreviewOutcome::Rename,
         "/srv/da_v2ta_v2/a_v2.txt",
         true},
        {"target in other folder",
         {"a.txt", "/srv/data/a.txt"},
         {RenameMode::AddSuffix, "_v2", ""},
         {"/srv/da_v2ta_v2/a_v2.txt"},
         PreviewOutcome::TargetExists,
         "/srv/da_v2ta_v2/a_v2.txt",
         true},
        {"relative",
         {"a.txt", "a.txt"},
         {RenameMode::AddPrefix, "p_", ""},
         {},
         PreviewOutcome::Rename,
         "p_a.txt",
         false},
    };
    return all;
}

// addFile also creates every parent folder, so listing "/srv/da_v2ta_v2/a_v2.txt" creates
// "/srv/da_v2ta_v2" too; that is why "target in other folder" ends in TargetExists and not
// FolderMissing.
FakeFileSystem treeFor(const Case& c) {
    FakeFileSystem fs;
    fs.addFile(c.row.path.bytes());
    for (const std::string& path : c.otherEntries) fs.addFile(path);
    return fs;
}

TEST(RenamePreviewTest, SaysWhatTheBatchWouldDoAndWhy) {
    for (const Case& c : cases()) {
        FakeFileSystem fs = treeFor(c);
        const RenamePreview preview = previewRename(c.row, c.settings, fs);
        EXPECT_EQ(preview.outcome, c.outcome) << c.what;
        EXPECT_EQ(preview.newPath, ByteText(c.newPath)) << c.what;
        EXPECT_EQ(preview.folderChanges, c.folderChanges) << c.what;
        // Bounds the preview to two entryExists calls per row, whatever the outcome.
        EXPECT_LE(fs.probes, 2) << c.what;
    }
}

// Where the folder's file system refuses the new name, that is the reason, as in the batch,
// which never gets as far as the target; elsewhere the same name is renamed.
TEST(RenamePreviewTest, ANameTheFileSystemRefusesComesBeforeTheTarget) {
    // Both cases' trees hold "/d/a:.txt". "a.txt" plus ":" becomes exactly that path, and "nu.txt"
    // plus "l" becomes "nul.txt". Under the Windows rules the name check refuses ':' and the
    // reserved device name first. Under the default rules the first reaches the existing target
    // and the second is free.
    const struct {
        const char* name;
        const char* suffix;
        bool windows;
        PreviewOutcome outcome;
        char32_t character;
    } cases[] = {
        {"a.txt", ":", true, PreviewOutcome::ForbiddenCharacter, U':'},
        {"nu.txt", "l", true, PreviewOutcome::ReservedName, 0},
        {"a.txt", ":", false, PreviewOutcome::TargetExists, 0},
        {"nu.txt", "l", false, PreviewOutcome::Rename, 0},
    };
    for (const auto& c : cases) {
        FakeFileSystem fs;
        fs.addFile(std::string("/d/") + c.name);
        fs.addFile("/d/a:.txt");
        // Set before previewRename, since newNameVerdict reads nameRules on each call.
        if (c.windows) fs.nameRules = windowsNameRules();
        const RenamePreview preview =
            previewRename({ByteText(c.name), ByteText(std::string("/d/") + c.name)},
                          {RenameMode::AddSuffix, ByteText(c.suffix), ByteText()}, fs);
        EXPECT_EQ(preview.outcome, c.outcome) << c.name << " " << c.windows;
        EXPECT_EQ(static_cast<uint32_t>(preview.character), static_cast<uint32_t>(c.character));
    }
}

TEST(RenamePreviewTest, TheWarningTakesAtMostOneProbe) {
    for (const Case& c : cases()) {
        FakeFileSystem fs = treeFor(c);
        const bool warns = previewWarns(c.row, c.settings, fs);
        const bool modeChosen = c.settings.mode != RenameMode::NoMode;
        // A warning is expected only when a mode is chosen and the row either would not simply be
        // renamed or would change folders.
        EXPECT_EQ(warns, modeChosen && (c.outcome != PreviewOutcome::Rename || c.folderChanges))
            << c.what;
        EXPECT_LE(fs.probes, 1) << c.what;
    }
}

// The batch over the one row on the same file system.
class OneRowBatch : public BatchPorts {
public:
    // Holds references only, so the case and the file system must outlive the batch; here both
    // live through the loop body.
    OneRowBatch(const Case& c, FakeFileSystem& fs) : c_(c), fs_(fs) {}
    bool left = false;
    bool renamed = false;
    RowOutcome outcome{};
    RenameResult result;

    // Removing the row drops the count to zero, so the batch sees the one row once.
    int32_t rowCount() const override { return left ? 0 : 1; }
    // Column 0 is the name and any other column the path.
    ByteText cellText(int32_t, int32_t column) const override {
        return column == 0 ? c_.row.name : c_.row.path;
    }
    // The batch removes a row only after it has renamed it, so this is what marks success.
    void removeRow(int32_t) override {
        left = true;
        renamed = true;
    }
    // Keeping the row means no rename took place, and the outcome and OS result are kept for the
    // checks.
    void keepRow(FileRow, RowOutcome o, const RenameResult& r) override {
        renamed = false;
        outcome = o;
        result = r;
    }
    RenameSettings settings() const override { return c_.settings; }
    // Goes through FakeFileSystem::rename, which refuses an existing target or a missing parent
    // folder just as the preview predicts.
    RenameResult renameFile(const ByteText& from, const ByteText& to, ListedAs) override {
        return fs_.rename(from.bytes(), to.bytes());
    }
    void appendRenameLog(const ByteText&) override {}
    char folderSeparator() const override { return '/'; }

private:
    const Case& c_;
    FakeFileSystem& fs_;
};

// The preview runs first. The PathProbe calls it makes only read the tree, so the batch then
// starts from the same entries.
TEST(RenamePreviewTest, AgreesWithWhatTheBatchThenDoes) {
    for (const Case& c : cases()) {
        FakeFileSystem fs = treeFor(c);
        const RenamePreview preview = previewRename(c.row, c.settings, fs);
        OneRowBatch batch(c, fs);
        runBatchRename(batch);
        switch (preview.outcome) {
            case PreviewOutcome::Rename:
                EXPECT_TRUE(batch.renamed) << c.what;
                // After a predicted rename, the previewed new path must now exist.
                EXPECT_TRUE(fs.has(preview.newPath.bytes())) << c.what;
                break;
            case PreviewOutcome::NoMode:
                EXPECT_EQ(batch.outcome, RowOutcome::NoMode) << c.what;
                break;
            case PreviewOutcome::NameWithoutParts:
            case PreviewOutcome::KeywordMissing:
                EXPECT_EQ(batch.outcome, RowOutcome::OutsideLimits) << c.what;
                break;
            case PreviewOutcome::Unchanged:
                EXPECT_EQ(batch.outcome, RowOutcome::Unchanged) << c.what;
                break;
            case PreviewOutcome::TargetExists:
                EXPECT_EQ(batch.result.failure, RenameFailure::TargetExists) << c.what;
                break;
            case PreviewOutcome::FolderMissing:
                EXPECT_EQ(batch.result.failure, RenameFailure::FolderMissing) << c.what;
                break;
            // The table's cases expect only the outcomes above, so any other preview outcome fails
            // the test.
            default:
                ADD_FAILURE() << c.what << ": the row-alone preview gave a dry run's outcome";
                break;
        }
        // Whatever the batch's row outcome, a row not predicted to rename must not have been
        // removed.
        if (preview.outcome != PreviewOutcome::Rename) {
            EXPECT_FALSE(batch.renamed) << c.what;
        }
    }
}

// The separator stays on the folder part: "/a.txt" gives "/", and a name with no separator gives
// empty text.
TEST(FolderPartTest, KeepsTheLastSeparator) {
    EXPECT_EQ(folderPart("/d/a.txt", '/'), ByteText("/d/"));
    EXPECT_EQ(folderPart("/a.txt", '/'), ByteText("/"));
    EXPECT_EQ(folderPart("a.txt", '/'), ByteText(""));
}

}  // namespace
