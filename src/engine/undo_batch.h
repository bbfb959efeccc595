#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/batch_record.h"
#include "engine/byte_text.h"
#include "engine/rename_failure.h"
#include "engine/row_fate.h"

// Why a row of the batch was not taken back.
struct ReverseFailure {
    // The entry at the new path is not the one the batch moved there (or none is there): the
    // row was left alone, nothing was attempted.
    bool entryReplaced = false;
    // Otherwise the reverse rename was attempted and refused for this reason.
    RenameResult result;
    // Where the batch's file still is, when that is known; the empty text when it is not.
    ByteText stuckAt;
};

// Where the entry of a row is whose rename was noted before it was made and never settled (the
// program was killed before the history held its outcome).
struct UnsettledRow {
    enum class At : uint8_t {
        Old,      // still at its listed path: the rename was never made
        New,      // at its new path, as `id`: the rename was made
        Unknown,  // neither can be told
    };
    At at = At::Unknown;
    EntryId id;
};

// What taking a batch back needs of the work list and the file system.
class UndoPorts {
public:
    virtual ~UndoPorts() = default;
    // Moves oldPath back to newPath, never replacing an existing entry. With identify, `moved`
    // is the entry then at newPath; without, it is left empty.
    virtual RenameResult renameBack(const ByteText& oldPath, const ByteText& newPath,
                                    bool identify) = 0;
    // The entry now at path, resolved as a rename of the row listed at listedPath resolves it;
    // nothing when there is none.
    virtual std::optional<EntryId> entryAt(const ByteText& listedPath, const ByteText& path) = 0;
    virtual void appendRenameLog(const ByteText& record) = 0;
    virtual void clearList() = 0;
    // Appends a row after the last one; failure is null unless the row could not be taken back.
    virtual void appendRow(FileRow row, const ReverseFailure* failure) = 0;
    // What stands in the way of a row listed at listedPath before anything is looked at (the
    // folder it was renamed in is no longer the one the batch ran in); None when nothing does.
    virtual RenameFailure rowBlocked(const ByteText& /*listedPath*/) { return RenameFailure::None; }
    // For a row whose moved entry the record does not know (its rename was noted before it was
    // made, and the program was killed): where that entry is now.
    virtual UnsettledRow findUnsettled(const ByteText& /*listedPath*/, const ByteText& /*path*/) {
        return UnsettledRow();
    }
    // Each renamed row once its move was tried (index from 0 in the batch's order), for a
    // history of the undo: from is the path it was found at, to where it went; moved the entry
    // then at `to`.
    virtual void rowReversed(std::size_t /*index*/, const FileRow& /*row*/,
                             const ByteText& /*from*/, const ByteText& /*to*/,
                             const RowFate& /*fate*/, const EntryId& /*moved*/) {}
};

// Takes a batch back one step at a time: first every rename it made is reversed, the last one
// first, each reverse attempt logged as an ordinary record (new path → old path); then the list
// is filled again with the rows of the batch as they were before it, in their order. A rename is
// reversed only while the entry at its new path is still the one the batch moved there: a file
// that took that name since is never moved. A renamed row whose moved entry is not known (all of
// EntryId zero) is looked for first (findUnsettled). An incomplete record changes nothing.
class UndoRun {
public:
    UndoRun(const BatchRecord& record, UndoPorts& ports);

    bool done() const { return done_; }
    // Steps made and steps in all: a reverse per renamed row, then a step per listed row.
    int64_t stepsMade() const { return made_; }
    int64_t stepCount() const { return count_; }
    void step();

private:
    void reverseOne();
    void listOne();

    const BatchRecord& record_;
    UndoPorts& ports_;
    BatchRecord::Cursor at_;
    bool listing_ = false;
    bool done_ = false;
    int64_t made_ = 0;
    int64_t count_ = 0;
    // Failures are few: kept by row index, found last first.
    std::vector<std::pair<std::size_t, ReverseFailure>> failures_;
};

// The whole of an UndoRun at once.
void undoBatch(const BatchRecord& record, UndoPorts& ports);
