#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/batch_rename.h"
#include "engine/path_facts.h"
#include "engine/pretend_file_system.h"
#include "engine/rename_preview.h"

// The work list as a dry run reads it; it is not changed while the run lasts.
class ListedRows {
public:
    virtual ~ListedRows() = default;
    virtual int32_t rowCount() const = 0;
    virtual ByteText cellText(int32_t row, int32_t column) const = 0;
    virtual ListedAs listedAs(int32_t /*row*/) const { return ListedAs::Unknown; }
};

// What the batch started now would do with one row, the rows before it included.
struct RowPrediction {
    PreviewOutcome outcome = PreviewOutcome::NoMode;
    bool folderChanges = false;  // a rename that moves the file to another folder
    int32_t takenBy = -1;        // TakenByEarlierRow: the row (from 0) that takes the path first
    char32_t character = 0;      // ForbiddenCharacter: the character the file system refuses
};

// The batch's own loop run against a file system that only pretends: the preview of the whole
// list, in order. It runs in slices (advance), so that a window can stay responsive; a change of
// the list or the settings needs a new DryRun.
class DryRun {
public:
    DryRun(const ListedRows& rows, RenameSettings settings, PathFacts& facts);
    ~DryRun();
    DryRun(const DryRun&) = delete;
    DryRun& operator=(const DryRun&) = delete;

    // Handles at most this many more rows.
    void advance(int32_t rows);
    bool done() const;
    // The rows handled so far: rows 0 .. rowsCovered() - 1 have their prediction.
    int32_t rowsCovered() const { return static_cast<int32_t>(outcomes_.size()); }
    int32_t rowCount() const;
    bool covers(int32_t row) const { return row >= 0 && row < rowsCovered(); }
    RowPrediction prediction(int32_t row) const;
    // How many covered rows have each outcome.
    const std::array<int64_t, kPreviewOutcomes>& counts() const { return counts_; }
    const RenameSettings& settings() const { return settings_; }
    // The memory the predictions and the pretend file system hold.
    std::size_t bytes() const;

private:
    class Ports;
    void predict(PreviewOutcome outcome, bool folderChanges, int32_t takenBy,
                 char32_t character = 0);
    PreviewOutcome outsideLimits(const FileRow& row) const;

    const ListedRows& rows_;
    PathFacts& facts_;
    char separator_;
    RenameSettings settings_;
    PretendFileSystem fileSystem_;
    std::unique_ptr<Ports> ports_;
    std::unique_ptr<BatchRun> run_;
    // One byte a row: the outcome, and the top bit for a change of folder.
    std::vector<uint8_t> outcomes_;
    std::unordered_map<int32_t, int32_t> takenBy_;
    // The refused character of each row that has one: few rows do.
    std::unordered_map<int32_t, char32_t> characters_;
    std::array<int64_t, kPreviewOutcomes> counts_{};
};

// The outcome a dry run gives for a refused rename.
PreviewOutcome previewOutcomeOf(RenameFailure failure);
