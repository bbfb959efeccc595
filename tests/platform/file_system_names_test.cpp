// Each folder's name rules on the real file systems: what the dry run predicts for a new name,
// what the batch's renamer then does with it, and what is left on the disk.
#include "platform/file_system_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/dry_run.h"
#include "engine/path_text.h"
#include "mounted_image.h"
#include "platform/code_page.h"
#include "platform/dry_run_facts.h"
#include "platform/list_roots.h"
#include "platform/rename_file.h"
#include "platform_fixture.h"

namespace {

using P = PreviewOutcome;

std::string times(const std::string& text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
}

ByteText gb(const std::string& utf8) {
    return utf8ToGb18030(utf8).value;
}

class OneRow : public ListedRows {
public:
    explicit OneRow(FileRow row) : row_(std::move(row)) {}
    int32_t rowCount() const override { return 1; }
    ByteText cellText(int32_t, int32_t column) const override {
        return column == 0 ? row_.name : row_.path;
    }
    ListedAs listedAs(int32_t) const override { return ListedAs::File; }

private:
    FileRow row_;
};

struct Case {
    std::string name;    // the listed file, made in a folder of its own
    std::string suffix;  // AddSuffix's text; with a replacement, ReplaceText's text to find
    P onWindowsSystems;  // exFAT, NTFS
    P onLinuxSystems;    // the test's own /tmp
    char32_t character;  // for ForbiddenCharacter
    const char* replacement = nullptr;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"甲.txt", ":", P::ForbiddenCharacter, P::Rename, ':'},
        {"甲.txt", "*", P::ForbiddenCharacter, P::Rename, '*'},
        {"甲.txt", "?", P::ForbiddenCharacter, P::Rename, '?'},
        {"甲.txt", "\"", P::ForbiddenCharacter, P::Rename, '"'},
        {"甲.txt", "<", P::ForbiddenCharacter, P::Rename, '<'},
        {"甲.txt", ">", P::ForbiddenCharacter, P::Rename, '>'},
        {"甲.txt", "|", P::ForbiddenCharacter, P::Rename, '|'},
        {"甲.txt", "\\", P::ForbiddenCharacter, P::Rename, '\\'},
        {"甲.txt", "\t", P::ForbiddenCharacter, P::Rename, '\t'},
        {"NU.txt", "L", P::ReservedName, P::Rename, 0},
        {"com.tar.gz", "3", P::ReservedName, P::Rename, 0},
        {"COM.txt", "0", P::Rename, P::Rename, 0},
        // A trailing dot or space, made by a replacement.
        {"甲.txt", "txt", P::TrailingDotOrSpace, P::Rename, 0, ""},
        {"甲.txt", "txt", P::TrailingDotOrSpace, P::Rename, 0, "txt "},
        {"甲.txt", "txt", P::Rename, P::Rename, 0, " txt"},
        // The long names: a 100-character CJK name is short in UTF-16 units.
        {times("文", 100) + ".txt", "x", P::Rename, P::NameTooLongForFileSystem, 0},
        {times("文", 250) + ".txt", "文", P::Rename, P::NameTooLongForFileSystem, 0},
        {times("文", 250) + ".txt", "文文", P::NameTooLongForFileSystem,
         P::NameTooLongForFileSystem, 0},
        {times("\xF0\x9F\x98\x80", 124) + ".txt", "\xF0\x9F\x98\x80", P::Rename,
         P::NameTooLongForFileSystem, 0},
        {times("\xF0\x9F\x98\x80", 125) + ".txt", "\xF0\x9F\x98\x80", P::NameTooLongForFileSystem,
         P::NameTooLongForFileSystem, 0},
        // Beside an NFC "café", an NFD "café" is a name of its own.
        {"cafe.txt", "\xCC\x81", P::Rename, P::Rename, 0},
    };
    return all;
}

// Each case in a folder of its own below root: the dry run's prediction, then the batch's
// renamer, then the disk. Mismatches, one line each.
std::string runCases(const std::string& root, bool windowsSystem) {
    std::ostringstream out;
    int serial = 0;
    for (const Case& c : cases()) {
        const std::string folder = root + "/c" + std::to_string(serial++);
        mkdir(folder.c_str(), 0777);
        const std::string oldPath = folder + "/" + c.name;
        const bool made = TempFolder::writeFile(oldPath, "contents");
        // Where only bytes count, a long name cannot be made: the row names a missing file.
        if (!made && windowsSystem) out << c.name << ": could not be made\n";
        TempFolder::writeFile(folder + "/caf\xC3\xA9.txt", "NFC");

        ListRoots roots;
        roots.hold(gb(folder));
        RenameSettings settings;
        settings.mode = c.replacement ? RenameMode::ReplaceText : RenameMode::AddSuffix;
        settings.primaryText = gb(c.suffix);
        if (c.replacement) settings.secondaryText = gb(c.replacement);
        const FileRow row{gb(c.name), gb(oldPath), ListedAs::File};
        const ByteText newPath = applyRenameRule(row, settings).newPath;
        // The rule replaces the stem anywhere in the path: a temporary folder whose random
        // name holds it would move the file elsewhere.
        if (folderPart(newPath, '/') != folderPart(row.path, '/')) continue;

        FileSystemFacts facts;
        facts.setRoots(&roots);
        OneRow rows(row);
        DryRun dry(rows, settings, facts);
        dry.advance(1);
        const RowPrediction predicted = dry.prediction(0);

        FileRenamer renamer;
        renamer.moveOnly(ListedAs::File);
        const RenameResult result =
            renamer.rename(roots.rootFor(row.path.view()), row.path, newPath);
        const P expected = windowsSystem ? c.onWindowsSystems : c.onLinuxSystems;
        const P done = previewOutcomeOf(result.failure);
        const std::string label = c.name.substr(0, 12) + "… + " + c.suffix;
        if (predicted.outcome != expected || done != expected) {
            out << label << ": predicted " << static_cast<int>(predicted.outcome) << ", done "
                << static_cast<int>(done) << ", expected " << static_cast<int>(expected) << "\n";
        }
        if (expected == P::ForbiddenCharacter &&
            (predicted.character != c.character || result.character != c.character)) {
            out << label << ": the character predicted "
                << static_cast<uint32_t>(predicted.character) << ", refused "
                << static_cast<uint32_t>(result.character) << "\n";
        }
        // A refused name leaves the file where it was and makes nothing in its place.
        if (made && !result.renamed()) {
            struct stat info;
            if (lstat(oldPath.c_str(), &info) != 0) out << label << ": the file left its name\n";
            if (lstat(gb18030ToUtf8(newPath).value.c_str(), &info) == 0)
                out << label << ": something has the refused name\n";
        }
        if (!TempFolder::readFile(folder + "/caf\xC3\xA9.txt"))
            out << label << ": the NFC name is gone\n";
    }
    return out.str();
}

// Ctrl+Z checks no name rules of its own: a name the file system itself refuses is still told
// for what it is, not as a missing file.
std::string refusedByTheSystem(const std::string& root) {
    const std::string oldPath = root + "/undo.txt";
    if (!TempFolder::writeFile(oldPath, "u")) return "undo.txt could not be made\n";
    FileRenamer renamer;
    const RenameResult result = renamer.rename(nullptr, gb(oldPath), gb(root + "/un:do.txt"));
    if (result.failure != RenameFailure::ForbiddenCharacter || result.character != ':')
        return "a name refused by the file system: failure " +
               std::to_string(static_cast<int>(result.failure)) + "\n";
    return "";
}

void onImage(ImageKind kind, bool refusesCharacters) {
    const std::string unavailable = imageUnavailable(kind);
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    TempFolder temp;
    const std::string report = temp.path("report");
    const int status = withMountedImage(kind, temp.root(), [&](const std::string& mounted) {
        std::string all;
        const int fd = open(mounted.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const NameRules rules = fileSystemNameRules(fd);
        close(fd);
        if (!rules.forbidsCharacters || !rules.forbidsReserved || !rules.forbidsTrailing ||
            rules.unit != NameRules::Unit::Utf16 || rules.longest != 255) {
            all += "the mount's rules are not Windows' rules\n";
        }
        all += runCases(mounted, true);
        if (refusesCharacters) all += refusedByTheSystem(mounted);
        return TempFolder::writeFile(report, all) ? 0 : 3;
    });
    if (status == 90 || status == 91)
        GTEST_SKIP() << "the image could not be mounted here: " << status;
    ASSERT_EQ(status, 0);
    EXPECT_EQ(TempFolder::readFile(report).value_or("no report"), "");
}

TEST(FileSystemNamesTest, OnExfatThroughFuse) {
    onImage(ImageKind::Exfat, true);
}

TEST(FileSystemNamesTest, OnNtfsThroughNtfs3g) {
    onImage(ImageKind::Ntfs, false);
}

TEST(FileSystemNamesTest, OnFatThroughTheKernel) {
    onImage(ImageKind::Fat, true);
}

// Linux' own file systems take any of those characters and names, and count bytes.
TEST(FileSystemNamesTest, OnThisMachinesOwnFolder) {
    TempFolder temp;
    const int fd = open(temp.root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const NameRules rules = fileSystemNameRules(fd);
    close(fd);
    EXPECT_FALSE(rules.windowsNames());
    EXPECT_EQ(rules.unit, NameRules::Unit::Bytes);
    EXPECT_EQ(runCases(temp.root(), false), "");
}

}  // namespace
