/*
 * Runs the batch's own loop (BatchRun) against ports that only pretend, so that each row gets a
 * predicted outcome without touching the disk or the log. BatchRun handles a row and then calls
 * removeRow, and calls keepRow right after only for a row it did not rename. The ports therefore
 * first record every row as a Rename, and keepRow replaces that guess with the real outcome.
 * DryRun stores one byte per row, keeps counts per outcome, and keeps sparse maps for the two
 * outcomes that carry an extra value. Work goes in slices through advance, and each step is
 * preceded by startRow.
 */
#include "engine/dry_run.h"

#include "engine/text_ops.h"

namespace {

// The top bit of a row's stored byte; the outcome sits in the low bits, so Rename with a change of
// folder is stored as Rename | 0x80.
constexpr uint8_t kFolderChanges = 0x80;

}  // namespace

PreviewOutcome previewOutcomeOf(RenameFailure failure) {
    switch (failure) {
        case RenameFailure::None:
            return PreviewOutcome::Rename;
        case RenameFailure::TargetExists:
            return PreviewOutcome::TargetExists;
        case RenameFailure::FolderMissing:
            return PreviewOutcome::FolderMissing;
        case RenameFailure::NoPermission:
            return PreviewOutcome::NoPermission;
        case RenameFailure::OtherFileSystem:
            return PreviewOutcome::OtherFileSystem;
        case RenameFailure::NameTooLong:
            return PreviewOutcome::NameTooLong;
        case RenameFailure::SourceMissing:
            return PreviewOutcome::SourceMissing;
        case RenameFailure::InvalidName:
            return PreviewOutcome::InvalidName;
        case RenameFailure::PathThroughLink:
            return PreviewOutcome::PathThroughLink;
        case RenameFailure::RootMoved:
            return PreviewOutcome::RootMoved;
        case RenameFailure::RuleMadeDotPart:
            return PreviewOutcome::RuleMadeDotPart;
        case RenameFailure::NotListedFile:
            return PreviewOutcome::NotListedFile;
        case RenameFailure::ForbiddenCharacter:
            return PreviewOutcome::ForbiddenCharacter;
        case RenameFailure::ReservedName:
            return PreviewOutcome::ReservedName;
        case RenameFailure::TrailingDotOrSpace:
            return PreviewOutcome::TrailingDotOrSpace;
        case RenameFailure::NameTooLongForFileSystem:
            return PreviewOutcome::NameTooLongForFileSystem;
        // Other, like any value not named here, ends as OtherFailure.
        case RenameFailure::Other:
            break;
    }
    return PreviewOutcome::OtherFailure;
}

// The batch's ports, pretending: the list is read from a cursor instead of losing its top row,
// a rename goes to the pretend file system, the log gets nothing, and what the batch does with
// each row becomes its prediction.
class DryRun::Ports : public BatchPorts {
public:
    explicit Ports(DryRun& run) : run_(run) {}

    int32_t rowCount() const override { return run_.rows_.rowCount(); }
    // The row asked for is ignored: cursor_ stands for the top of a list that, in a real batch,
    // loses its top row at each step.
    ByteText cellText(int32_t, int32_t column) const override {
        return run_.rows_.cellText(cursor_, column);
    }
    ListedAs listedAs(int32_t) const override { return run_.rows_.listedAs(cursor_); }
    // Always called once per handled row, before any keepRow for that row; the cursor moves to the
    // next row here.
    void removeRow(int32_t) override {
        // Renamed, unless keepRow says otherwise right after.
        run_.predict(PreviewOutcome::Rename, movedFolder_, -1);
        ++cursor_;
    }
    void keepRow(FileRow row, RowOutcome outcome, const RenameResult& result) override {
        PreviewOutcome kept = PreviewOutcome::OtherFailure;
        int32_t takenBy = -1;
        switch (outcome) {
            case RowOutcome::NoMode:
                kept = PreviewOutcome::NoMode;
                break;
            case RowOutcome::OutsideLimits:
                kept = run_.outsideLimits(row);
                break;
            case RowOutcome::Unchanged:
                kept = PreviewOutcome::Unchanged;
                break;
            case RowOutcome::Failed:
                kept = previewOutcomeOf(result.failure);
                takenBy = run_.fileSystem_.takenBy();
                if (takenBy >= 0) kept = PreviewOutcome::TakenByEarlierRow;
                break;
        }
        // Takes back the Rename guess removeRow pushed and counted, so rowsCovered() points at
        // this row again when predict runs.
        run_.outcomes_.pop_back();
        --run_.counts_[static_cast<std::size_t>(PreviewOutcome::Rename)];
        run_.predict(kept, movedFolder_, takenBy, result.character);
    }
    RenameSettings settings() const override { return run_.settings_; }
    RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath,
                            ListedAs listed) override {
        const char separator = run_.separator_;
        // Set only when a rename is attempted; startRow clears it first so a row the rule gives no
        // path does not inherit the last row's value.
        movedFolder_ = folderPart(oldPath, separator) != folderPart(newPath, separator);
        return run_.fileSystem_.rename(oldPath, newPath, cursor_, listed);
    }
    void appendRenameLog(const ByteText&) override {}
    char folderSeparator() const override { return run_.separator_; }

    // Must run before each step, as advance does.
    void startRow() { movedFolder_ = false; }

private:
    DryRun& run_;
    int32_t cursor_ = 0;
    bool movedFolder_ = false;
};

DryRun::DryRun(const ListedRows& rows, RenameSettings settings, PathFacts& facts)
    : rows_(rows),
      facts_(facts),
      separator_(facts.folderSeparator()),
      settings_(std::move(settings)),
      fileSystem_(
          facts,
          [this](int32_t row, bool taken) {
              FileRow listed{rows_.cellText(row, 0), rows_.cellText(row, 1)};
              if (!taken) return listed.path;
              return applyRenameRule(listed, settings_).newPath;
          },
          rows.rowCount()),
      ports_(std::make_unique<Ports>(*this)),
      run_(std::make_unique<BatchRun>(*ports_, nullptr)) {
    outcomes_.reserve(static_cast<std::size_t>(run_->rowCount()));
}

DryRun::~DryRun() = default;

void DryRun::advance(int32_t rows) {
    // A zero or negative count does nothing; the loop also stops once the run is done.
    for (int32_t i = 0; i < rows && !run_->done(); ++i) {
        ports_->startRow();
        run_->step();
    }
}

bool DryRun::done() const {
    return run_->done();
}

int32_t DryRun::rowCount() const {
    return run_->rowCount();
}

// A row the rule cannot take is often no file at all: a missing one, or a dropped folder.
PreviewOutcome DryRun::outsideLimits(const FileRow& row) const {
    if (!facts_.entry(row.path).exists) return PreviewOutcome::SourceMissing;
    // The path with a separator appended is asked about as a folder, to tell a listed folder from
    // a file.
    const ByteText asFolder(std::string(row.path.view()) + separator_);
    if (facts_.folder(asFolder).state == FolderFacts::State::Folder)
        return PreviewOutcome::IsFolder;
    // A name such as "readme" splits into one piece and gives NameWithoutParts.
    return splitText(row.name, ".").size() < 2 ? PreviewOutcome::NameWithoutParts
                                               : PreviewOutcome::KeywordMissing;
}

void DryRun::predict(PreviewOutcome outcome, bool folderChanges, int32_t takenBy,
                     char32_t character) {
    // Taken before the push, so it is the index of the row being predicted.
    const int32_t row = rowsCovered();
    // The folder bit is kept only for a Rename, so a refused row never shows a move.
    const bool moves = folderChanges && outcome == PreviewOutcome::Rename;
    outcomes_.push_back(
        static_cast<uint8_t>(static_cast<uint8_t>(outcome) | (moves ? kFolderChanges : 0)));
    ++counts_[static_cast<std::size_t>(outcome)];
    if (takenBy >= 0) takenBy_[row] = takenBy;
    if (character != 0) characters_[row] = character;
}

RowPrediction DryRun::prediction(int32_t row) const {
    RowPrediction prediction;
    // A row not yet covered gets the defaults: NoMode, no folder change, takenBy -1 and no
    // character.
    if (!covers(row)) return prediction;
    const uint8_t stored = outcomes_[static_cast<std::size_t>(row)];
    prediction.outcome = static_cast<PreviewOutcome>(stored & ~kFolderChanges);
    prediction.folderChanges = (stored & kFolderChanges) != 0;
    if (prediction.outcome == PreviewOutcome::TakenByEarlierRow) {
        const auto found = takenBy_.find(row);
        if (found != takenBy_.end()) prediction.takenBy = found->second;
    }
    if (prediction.outcome == PreviewOutcome::ForbiddenCharacter) {
        const auto found = characters_.find(row);
        if (found != characters_.end()) prediction.character = found->second;
    }
    return prediction;
}

std::size_t DryRun::bytes() const {
    // An estimate: the byte vector's capacity, about 32 bytes per map entry plus one pointer per
    // bucket, and what the pretend file system reports.
    return outcomes_.capacity() + takenBy_.size() * 32 + takenBy_.bucket_count() * sizeof(void*) +
           characters_.size() * 32 + characters_.bucket_count() * sizeof(void*) +
           fileSystem_.bytes();
}
