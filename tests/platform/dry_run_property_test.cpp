// The dry run against the real batch on real files: random small lists with collisions, chains,
// duplicates, vanished files, unwritable folders, over-long and invalid new names, in every
// mode. For every row, what the dry run predicts is what the batch then does, and the batch
// never replaces a file.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>

#include "engine/batch_rename.h"
#include "engine/dry_run.h"
#include "engine/rename_log.h"
#include "mounted_image.h"
#include "platform/answering_mount.h"
#include "platform/code_page.h"
#include "platform/dry_run_facts.h"
#include "platform/lane_hand_out.h"
#include "platform/list_roots.h"
#include "platform/rename_file.h"
#include "platform/rename_lanes.h"
#include "platform_fixture.h"

namespace {

class VectorRows : public ListedRows {
public:
    explicit VectorRows(std::vector<FileRow> rows) : rows_(std::move(rows)) {}
    int32_t rowCount() const override { return static_cast<int32_t>(rows_.size()); }
    ByteText cellText(int32_t row, int32_t column) const override {
        return column == 0 ? rows_[static_cast<std::size_t>(row)].name
                           : rows_[static_cast<std::size_t>(row)].path;
    }
    ListedAs listedAs(int32_t row) const override {
        return rows_[static_cast<std::size_t>(row)].listed;
    }

private:
    std::vector<FileRow> rows_;
};

// A log that keeps nothing: the trials compare outcomes, not records.
class NoLog : public LogStore {
public:
    bool append(const ByteSequence&) override { return true; }
};

// The real batch over a list of rows, on the real file system; what became of each row. With
// lanes, rows on a mount whose calls wait are renamed in lanes, as the window's batch does.
class RealBatch : public BatchPorts, public LanePorts {
public:
    RealBatch(std::vector<FileRow> rows, RenameSettings settings, const ListRoots& roots)
        : rows_(rows.begin(), rows.end()), settings_(std::move(settings)), roots_(roots) {
        outcomes.assign(rows_.size(), PreviewOutcome::Rename);
    }
    int32_t rowCount() const override { return static_cast<int32_t>(rows_.size()); }
    ByteText cellText(int32_t row, int32_t column) const override {
        const FileRow& r = rows_[static_cast<std::size_t>(row)];
        return column == 0 ? r.name : r.path;
    }
    ListedAs listedAs(int32_t row) const override {
        return rows_[static_cast<std::size_t>(row)].listed;
    }
    void removeRow(int32_t) override {
        rows_.pop_front();
        ++handled_;
    }
    void keepRow(FileRow row, RowOutcome outcome, const RenameResult& result) override {
        PreviewOutcome& o = outcomes[handled_ - 1];
        switch (outcome) {
            case RowOutcome::NoMode:
                o = PreviewOutcome::NoMode;
                break;
            case RowOutcome::OutsideLimits:
                o = PreviewOutcome::KeywordMissing;  // told apart from no pieces below
                break;
            case RowOutcome::Unchanged:
                o = PreviewOutcome::Unchanged;
                break;
            case RowOutcome::Failed:
                o = previewOutcomeOf(result.failure);
                break;
        }
        rows_.push_back(std::move(row));
    }
    RenameSettings settings() const override { return settings_; }
    RenameResult renameFile(const ByteText& from, const ByteText& to, ListedAs listed) override {
        renamer_.moveOnly(listed);
        return renamer_.rename(roots_.rootFor(from.view()), from, to);
    }
    void appendRenameLog(const ByteText&) override {}
    char folderSeparator() const override { return '/'; }
    RenameResult renameAndRecord(std::size_t index, const ByteText& from, const ByteText& to,
                                 ListedAs listed) override {
        RenameResult result;
        const auto wait = [this](const std::function<bool(std::chrono::microseconds)>& ready) {
            waitUntil(ready);
        };
        if (lanes_ && lanes_->resultOf(index, wait, result)) return result;
        return BatchPorts::renameAndRecord(index, from, to, listed);
    }

    const HeldFolder* rootFor(const ByteText& path) const override {
        return roots_.rootFor(path.view());
    }
    bool lanesBeneath(const HeldFolder* root) override {
        return withLanes && root && !answering_.answersInPlace(root);
    }
    RenameLanes* lanes() override {
        if (!lanes_) lanes_ = std::make_unique<RenameLanes>(4, log_, logLock_);
        return lanes_->available() ? lanes_.get() : nullptr;
    }
    void waitUntil(const std::function<bool(std::chrono::microseconds)>& ready) override {
        while (!ready(std::chrono::milliseconds(50))) {
        }
    }

    // The whole batch, in lanes where withLanes and the rows lie on a slow mount.
    void run() {
        BatchRun run(*this, nullptr);
        LaneHandOut handOut(run, *this, *this, nullptr);
        while (!run.done()) {
            handOut.handOut();
            run.step();
        }
        lanesUsed = lanes_ != nullptr;
    }

    std::vector<PreviewOutcome> outcomes;
    bool withLanes = false;
    bool lanesUsed = false;

private:
    NoLog log_;
    std::mutex logLock_;
    AnsweringFolders answering_;
    std::unique_ptr<RenameLanes> lanes_;
    std::deque<FileRow> rows_;
    RenameSettings settings_;
    const ListRoots& roots_;
    FileRenamer renamer_;
    std::size_t handled_ = 0;
};

ByteText gb(const std::string& utf8) {
    return utf8ToGb18030(utf8).value;
}

// Every file's contents below the folder (each file's are unique): a batch that replaced one
// would lose a contents.
std::multiset<std::string> contents(const std::string& folder) {
    std::multiset<std::string> all;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return all;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string full = folder + "/" + name;
        struct stat info;
        if (lstat(full.c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            for (const std::string& c : contents(full)) all.insert(c);
        } else if (S_ISLNK(info.st_mode)) {
            // Its own, not its target's: a rename moves the link and keeps what it holds.
            char target[256] = {};
            if (readlink(full.c_str(), target, sizeof target - 1) > 0)
                all.insert("link " + std::string(target));
        } else if (auto text = TempFolder::readFile(full)) {
            all.insert(*text);
        }
    }
    closedir(dir);
    return all;
}

const char* outcomeName(PreviewOutcome o) {
    static const char* const names[] = {"Rename",
                                        "NoMode",
                                        "NameWithoutParts",
                                        "IsFolder",
                                        "KeywordMissing",
                                        "Unchanged",
                                        "TargetExists",
                                        "FolderMissing",
                                        "TakenByEarlierRow",
                                        "SourceMissing",
                                        "NoPermission",
                                        "NameTooLong",
                                        "InvalidName",
                                        "OtherFileSystem",
                                        "PathThroughLink",
                                        "RootMoved",
                                        "RuleMadeDotPart",
                                        "NotListedFile",
                                        "ForbiddenCharacter",
                                        "ReservedName",
                                        "TrailingDotOrSpace",
                                        "NameTooLongForFileSystem",
                                        "OtherFailure"};
    static_assert(sizeof(names) / sizeof(names[0]) == kPreviewOutcomes);
    return names[static_cast<int>(o)];
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// The names a trial lists: any; none the same but for case (as a folder that ignores case
// lists them); or names and rule texts that meet Windows' name rules and length limits.
enum class TrialNames { Any, NoCaseTwins, NameRules };

// One trial in a fresh folder, held as the list's root; the mismatches it found, one line each.
std::string trial(unsigned seed, const std::string& root, const std::string& stickyFile,
                  TrialNames kind = TrialNames::Any, bool lanes = false) {
    const bool caseNames = kind == TrialNames::NoCaseTwins;
    const bool ruleNames = kind == TrialNames::NameRules;
    std::mt19937 random(seed);
    const auto pick = [&](const auto& choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
    };
    // Upper-case letters only: no rule's text holds one, so no rule changes the trial's folder.
    std::string tag;
    for (unsigned n = seed; n > 0; n /= 26) tag += static_cast<char>('A' + n % 26);
    const std::string base = root + "/T" + tag;
    mkdir(base.c_str(), 0777);
    for (const char* folder : {"d", "xd", "ro", "d-1", "e.."}) {
        mkdir((base + "/" + folder).c_str(), 0777);
    }

    const std::string longName(250, 'n');
    const std::vector<std::string> names =
        // Names as a listing of such a folder gives them: no two the same but for case.
        caseNames ? std::vector<std::string>{"pq.jpg",  "Pqq.jpg", "pk.jpg",   "PK.txt",
                                             "Kd.txt",  "kDk.txt", "d/Ak.txt", "d/akk.txt",
                                             "d/Q.txt", "xq.txt",  "Xqq.txt",  "gone.txt"}
        // Near device names, an NFC and an NFD spelling of one name, and CJK and emoji names
        // close to 255 UTF-16 units (each "文" is three bytes, each emoji two units).
        : ruleNames ? std::vector<std::string>{"a.txt",
                                               "b.txt",
                                               "COM.txt",
                                               "NU.txt",
                                               "au.tar.gz",
                                               "caf\u00e9.txt",
                                               "cafe\u0301.txt",
                                               "cafe.txt",
                                               "d/a.txt",
                                               "x.a.txt",
                                               "gone.txt",
                                               repeated("文", 100) + ".txt",
                                               repeated("文", 250) + ".txt",
                                               repeated("\U0001F600", 60) + ".txt",
                                               repeated("\U0001F600", 125) + ".txt"}
                    : std::vector<std::string>{
                          "a.txt",    "ab.txt",          "a-1.txt",   "a-2.txt",     "k.txt",
                          "kx.txt",   "kxx.txt",         "f1.txt",    "f11.txt",     "q-1.txt",
                          "q-2.txt",  "d.txt",           "d/d.txt",   "d/a.txt",     "d/k.txt",
                          "ro/a.txt", "ro/k-1.txt",      "a文件.txt", "文件.txt",    "x.a.txt",
                          "gone.txt", longName + ".txt", "noext",     "d-1/a-1.txt", "e../ea.txt"};
    int serial = 0;
    std::vector<std::string> made;
    for (const std::string& name : names) {
        if (name == "gone.txt" || random() % 4 == 0) continue;  // some rows name no file
        if (TempFolder::writeFile(base + "/" + name,
                                  "c" + std::to_string(seed) + "." + std::to_string(serial++))) {
            made.push_back(name);
        }
    }
    chmod((base + "/ro").c_str(), 0555);
    // A listed file that became a folder since the list was made, a listed link, and (by what
    // each row is listed as, below) a file that became a link or a link that became a file.
    std::vector<std::string> listable = names;
    if (kind == TrialNames::Any) {
        mkdir((base + "/fo.txt").c_str(), 0777);
        if (symlink("a.txt", (base + "/ln.txt").c_str()) == 0) listable.push_back("ln.txt");
        listable.push_back("fo.txt");
    }

    std::vector<FileRow> rows;
    const int count = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
        const std::string name = pick(listable);
        const std::size_t slash = name.rfind('/');
        const bool link = name == "ln.txt";
        const ListedAs listed = random() % 5 == 0   ? ListedAs::Unknown
                                : random() % 4 == 0 ? (link ? ListedAs::File : ListedAs::Link)
                                : link              ? ListedAs::Link
                                                    : ListedAs::File;
        rows.push_back({gb(slash == std::string::npos ? name : name.substr(slash + 1)),
                        gb(base + "/" + name), listed});
    }
    if (!stickyFile.empty() && random() % 2 == 0) {
        rows.push_back({gb("s.txt"), gb(stickyFile)});
    }

    RenameSettings settings;
    settings.mode = static_cast<RenameMode>(random() % 10);
    settings.primaryText = gb(pick(
        std::vector<std::string>{"x", "-", "1", "", "a", "k", "d", "nnnnnnnnnn", "txt", "e", "q"}));
    // Texts that make steps and separators of names: a rule must never climb with them.
    settings.secondaryText =
        settings.mode == RenameMode::ReplaceText
            ? gb(pick(std::vector<std::string>{"", "x", "1", "-1", "k", "a-1", "..", "/..", ".",
                                               "/.", "zz/..", "/", "k"}))
            : gb(pick(std::vector<std::string>{"0", "1", "-1", "2"}));
    if (ruleNames) {
        // Each character Windows refuses, device names made by a suffix, trailing dots and
        // spaces made by a replacement, and lengths on both sides of 255 units.
        const std::vector<std::string> texts{":",          "*",
                                             "?",          "\"",
                                             "<",          ">",
                                             "|",          "\\",
                                             "\x01",       "L",
                                             "1",          "0",
                                             "x",          " ",
                                             ".",          "文",
                                             "文文",       repeated("文", 5),
                                             "\U0001F600", "\U0001F600\U0001F600",
                                             "\u0301",     "\u00e9"};
        settings.mode =
            pick(std::vector<RenameMode>{RenameMode::AddSuffix, RenameMode::AddPrefix,
                                         RenameMode::ReplaceText, RenameMode::InsertFromBack});
        settings.primaryText = gb(pick(texts));
        settings.secondaryText = gb(pick(std::vector<std::string>{"0", "1"}));
        if (settings.mode == RenameMode::ReplaceText) {
            settings.primaryText = gb(pick(std::vector<std::string>{"txt", "e", "\u00e9", "文"}));
            settings.secondaryText = gb(pick(std::vector<std::string>{
                "", " ", ".", "txt.", ":", "e\u0301", "\u00e9", "文文", "CON", "PRN", "aux"}));
        }
    }
    // Half of a two-byte character: "a文" cut after its third byte.
    if (!ruleNames && random() % 6 == 0) {
        settings.mode = RenameMode::InsertFromFront;
        settings.primaryText = gb("-");
        settings.secondaryText = gb("1");
    }

    // Everything is checked under root, where a step out of the trial's folder would land.
    const std::multiset<std::string> before = contents(root);
    ListRoots roots;
    roots.hold(gb(base));
    FileSystemFacts facts;
    facts.setRoots(&roots);
    VectorRows listed(rows);
    DryRun dry(listed, settings, facts);
    dry.advance(1 << 20);

    RealBatch batch(rows, settings, roots);
    batch.withLanes = lanes;
    batch.run();

    std::ostringstream out;
    if (lanes && rows.size() > 1 && !batch.lanesUsed) {
        out << "seed " << seed << ": the batch ran without lanes\n";
    }
    if (contents(root) != before) {
        out << "seed " << seed << ": a file was replaced or lost; mode "
            << static_cast<int>(settings.mode) << " " << settings.primaryText.bytes() << " "
            << settings.secondaryText.bytes() << "\n";
        for (const std::string& c : before) out << " before " << c;
        out << "\n";
        for (const std::string& c : contents(root)) out << " after " << c;
        out << "\n";
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RowPrediction p = dry.prediction(static_cast<int32_t>(i));
        PreviewOutcome predicted = p.outcome;
        // The batch tells neither the rule's two reasons apart nor who took a target first.
        if (predicted == PreviewOutcome::NameWithoutParts || predicted == PreviewOutcome::IsFolder)
            predicted = PreviewOutcome::KeywordMissing;
        // A row the rule cannot take is named for what it is when it is no file: the batch
        // only knows that the rule could not take it.
        if (predicted == PreviewOutcome::SourceMissing &&
            batch.outcomes[i] == PreviewOutcome::KeywordMissing)
            predicted = PreviewOutcome::KeywordMissing;
        if (predicted == PreviewOutcome::TakenByEarlierRow) {
            predicted = PreviewOutcome::TargetExists;
            if (p.takenBy < 0 || static_cast<std::size_t>(p.takenBy) >= i ||
                batch.outcomes[static_cast<std::size_t>(p.takenBy)] != PreviewOutcome::Rename) {
                out << "seed " << seed << " row " << i << ": taken by row " << p.takenBy
                    << ", which the batch did not rename\n";
            }
        }
        if (predicted != batch.outcomes[i]) {
            out << "seed " << seed << " mode " << static_cast<int>(settings.mode) << " row " << i
                << " " << rows[i].path.bytes() << ": predicted " << outcomeName(p.outcome)
                << ", the batch " << outcomeName(batch.outcomes[i]) << "\n";
        }
    }
    chmod((base + "/ro").c_str(), 0777);
    return out.str();
}

TEST(DryRunPropertyTest, EveryPredictionIsWhatTheBatchThenDoes) {
    TempFolder temp;
    chmod(temp.root().c_str(), 0777);
    // A file of root's in a folder where only the owner may remove entries: nobody cannot
    // rename it, although the folder is open to everyone.
    std::string stickyFile;
    if (geteuid() == 0) {
        const std::string sticky = temp.folder("sticky", 01777);
        stickyFile = temp.file("sticky/s.txt", "root's");
    }
    // The trials run as nobody where the test runs as root, since root passes every
    // permission check; the mismatches come back through a file.
    const std::string report = temp.path("report");
    const int status = runInChild(
        [&] {
            std::string all;
            for (unsigned seed = 1; seed <= 300; ++seed)
                all += trial(seed, temp.root(), stickyFile);
            // Names Windows refuses are names like any other here; long CJK names are not.
            for (unsigned seed = 1; seed <= 100; ++seed)
                all += trial(seed, temp.root(), "", TrialNames::NameRules);
            return TempFolder::writeFile(report, all) ? 0 : 3;
        },
        true);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(TempFolder::readFile(report).value_or("no report"), "");
}

// The trials on a file system image mounted in a private namespace; the mismatches, or why
// the image could not be had.
// Half the trials on exFAT run in lanes (it is FUSE): folders in parallel, case-only renames
// through a temporary name.
void trialsOnImage(ImageKind kind, unsigned caseTrials, unsigned ruleTrials) {
    const std::string unavailable = imageUnavailable(kind);
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    TempFolder temp;
    const std::string report = temp.path("report");
    const int status = withMountedImage(kind, temp.root(), [&](const std::string& mounted) {
        std::string all;
        const bool lanes = kind == ImageKind::Exfat;
        for (unsigned seed = 1; seed <= caseTrials; ++seed)
            all += trial(seed, mounted, "", TrialNames::NoCaseTwins, lanes && seed % 2 == 0);
        for (unsigned seed = 1; seed <= ruleTrials; ++seed)
            all += trial(seed, mounted, "", TrialNames::NameRules, lanes && seed % 2 == 0);
        return TempFolder::writeFile(report, all) ? 0 : 3;
    });
    if (status == 90 || status == 91)
        GTEST_SKIP() << "the image could not be mounted here: " << status;
    ASSERT_EQ(status, 0);
    EXPECT_EQ(TempFolder::readFile(report).value_or("no report"), "");
}

// exFAT through FUSE ignores case and refuses Windows' characters: the dry run must fold names
// the way the folder does, and know its name rules.
TEST(DryRunPropertyTest, OnExfat) {
    trialsOnImage(ImageKind::Exfat, 150, 150);
}

// NTFS through ntfs-3g keeps case and takes any character; Windows' rules hold all the same.
TEST(DryRunPropertyTest, OnNtfs) {
    trialsOnImage(ImageKind::Ntfs, 60, 150);
}

#ifdef DELAY_MOUNT_PATH
// On a mount that waits in every call (a NAS stand-in), the batch runs in lanes, one per folder:
// what it does is still what the dry run predicts, row by row.
TEST(DryRunPropertyTest, InLanesOnADelayMount) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting the delay mount needs root";
    if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse";
    TempFolder temp;
    const std::string below = temp.folder("below");
    const std::string mounted = temp.folder("mounted");
    const std::string report = temp.path("report");
    const int status = runInChild([&] {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr))
            return 90;
        const pid_t daemon = fork();
        if (daemon == 0) {
            execl(DELAY_MOUNT_PATH, DELAY_MOUNT_PATH, below.c_str(), mounted.c_str(), "-f", "-o",
                  "delay_ms=1", static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string isMounted = "mountpoint -q '" + mounted + "'";
        int tries = 0;
        while (std::system(isMounted.c_str()) != 0 && ++tries < 100) usleep(50 * 1000);
        if (tries == 100) return 91;
        // Each trial below a folder of its own: it looks at every file below its root twice,
        // and every look waits.
        const auto own = [&](unsigned seed, const char* kind) {
            const std::string root = mounted + "/" + kind + std::to_string(seed);
            mkdir(root.c_str(), 0777);
            return root;
        };
        std::string all;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            all += trial(seed, own(seed, "any"), "", TrialNames::Any, true);
        }
        for (unsigned seed = 1; seed <= 30; ++seed) {
            all += trial(seed, own(seed, "rules"), "", TrialNames::NameRules, true);
        }
        umount2(mounted.c_str(), MNT_DETACH);
        kill(daemon, SIGTERM);
        waitpid(daemon, nullptr, 0);
        return TempFolder::writeFile(report, all) ? 0 : 3;
    });
    if (status == 90 || status == 91)
        GTEST_SKIP() << "the delay mount could not be had: " << status;
    ASSERT_EQ(status, 0);
    EXPECT_EQ(TempFolder::readFile(report).value_or("no report"), "");
}
#endif

// FAT through the kernel's vfat, where the kernel has it.
TEST(DryRunPropertyTest, OnFat) {
    trialsOnImage(ImageKind::Fat, 60, 150);
}

}  // namespace
