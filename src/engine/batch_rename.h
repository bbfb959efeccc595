#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/batch_record.h"
#include "engine/byte_text.h"
#include "engine/rename_failure.h"
#include "engine/rename_rules.h"
#include "engine/row_fate.h"

// What the batch did with a row it did not rename.
enum class RowOutcome : uint8_t {
    Failed,         // the rename was attempted and refused; the reason comes with it
    NoMode,         // no mode is selected
    OutsideLimits,  // the name or the keyword does not give the pieces the mode needs
    Unchanged,      // the new path equals the old one (attempted and logged all the same)
};

// What a batch needs of the work list, the window and the file system.
class BatchPorts {
public:
    virtual ~BatchPorts() = default;
    virtual int32_t rowCount() const = 0;
    virtual ByteText cellText(int32_t row, int32_t column) const = 0;
    // What the row's entry was when it was listed.
    virtual ListedAs listedAs(int32_t /*row*/) const { return ListedAs::Unknown; }
    virtual void removeRow(int32_t row) = 0;
    // Appends a row that was not renamed after the last row, with what became of it.
    virtual void keepRow(FileRow row, RowOutcome outcome, const RenameResult& result) = 0;
    virtual RenameSettings settings() const = 0;
    // Moves oldPath to newPath, never replacing an existing entry, and only while the entry
    // there is what the row was listed as.
    virtual RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath,
                                    ListedAs listed) = 0;
    virtual void appendRenameLog(const ByteText& record) = 0;
    // The batch's index-th row renamed and its records logged, as one act: renameFile, then
    // each record. Ports that renamed the row already (in a lane) hand back what came of it.
    virtual RenameResult renameAndRecord(std::size_t index, const ByteText& oldPath,
                                         const ByteText& newPath, ListedAs listed);
    virtual char folderSeparator() const = 0;
    // Each row once handled (index from 0 in the batch's order), with how it ended, for a
    // history of the batch: newPath is the rule's (empty when it made none), moved the entry a
    // rename put there.
    virtual void rowDone(std::size_t /*index*/, const FileRow& /*row*/, const ByteText& /*newPath*/,
                         const RowFate& /*fate*/, const EntryId& /*moved*/) {}
};

// "→" in the program's code page: the separator between the two paths of a log record.
inline const ByteText kRecordSeparator("\xA1\xFA");

// The log's records of one rename: the attempt, or each step it took through a temporary name.
// At most two, held in place: a record is made for every row of a batch.
class RenameRecords {
public:
    void add(ByteText line) { lines_[count_++] = std::move(line); }
    const ByteText* begin() const { return lines_; }
    const ByteText* end() const { return lines_ + count_; }

private:
    ByteText lines_[2];
    std::size_t count_ = 0;
};
RenameRecords renameRecords(const ByteText& oldPath, const ByteText& newPath,
                            const RenameResult& result);

// The batch, one row at a time: the same loop runs a real batch and, against a file system
// that only pretends, the preview. It handles the rows present when it was made, first row
// first. Each row leaves the top of the list; a row that was not renamed goes back at the end
// through keepRow, so that at the end the list holds exactly those rows, in their order.
class BatchRun {
public:
    // record may be null: a dry run keeps nothing to take back.
    BatchRun(BatchPorts& ports, BatchRecord* record);

    bool done() const { return stopped_ || pass_ >= count_; }
    int32_t rowsHandled() const { return pass_; }
    int32_t rowCount() const { return count_; }
    // The same, as any stepwise run counts them: one step a row.
    int64_t stepsMade() const { return pass_; }
    int64_t stepCount() const { return count_; }
    // Handles the next row; nothing once done.
    void step();
    // Ends a batch stopped while rows ahead were being renamed out of turn (in lanes): each
    // row looked at ahead whose rename was made (made(index)) is handled, in order, where it
    // stands in the list; the others stay there. The run is then done.
    void settleMade(const std::function<bool(std::size_t)>& made);
    // The rows still to come from the batch's index-th row (at or past rowsHandled()), up to
    // count of them, with the path each is to be renamed to: for a history that notes a rename
    // before it is made, or lanes that rename it out of turn. Rows the rule gives no new path
    // are passed over; visit returns false to look no further. Returns the index past the last
    // row looked at. What the rule made of each is kept for its step.
    int32_t forRowsAhead(
        int32_t index, int32_t count,
        const std::function<bool(std::size_t, const FileRow&, const ByteText&)>& visit);

private:
    struct Ahead {
        FileRow row;
        RuleResult rule;
    };
    // The next row and what the rule makes of it.
    Ahead take();
    // Handles a row at the list's listRow, the batch's index-th.
    void handle(Ahead next, std::size_t index, int32_t listRow);
    // The row at the list's listRow; the settings are asked for when none are given.
    Ahead lookAt(int32_t listRow, const RenameSettings* settings) const;

    BatchPorts& ports_;
    BatchRecord* record_;
    int32_t count_;
    int32_t pass_ = 0;
    bool stopped_ = false;
    // The rows from pass_ on that forRowsAhead looked at, in order.
    std::deque<Ahead> ahead_;
};

// Renames the rows present at the call and logs every attempt. The result is what undoBatch
// needs to take the batch back.
BatchRecord runBatchRename(BatchPorts& ports);
