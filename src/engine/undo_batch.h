#pragma once

#include "engine/batch_record.h"
#include "engine/byte_text.h"
#include "engine/rename_failure.h"

// What taking a batch back needs of the work list and the file system.
class UndoPorts {
public:
    virtual ~UndoPorts() = default;
    // Moves oldPath to newPath, never replacing an existing entry.
    virtual RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath) = 0;
    virtual void appendRenameLog(const ByteText& record) = 0;
    virtual void clearList() = 0;
    // Appends a row after the last one; reverseFailure is null unless the row's file could
    // not be moved back, and then says why, with stuckAt the path the file still has.
    virtual void appendRow(FileRow row, const ByteText& stuckAt,
                           const RenameResult* reverseFailure) = 0;
};

// Takes a batch back: every rename it made is reversed, the last one first, and each reverse
// attempt is logged as an ordinary record (new path → old path). The list then holds the rows
// of the batch as they were before it, in their order. An incomplete record changes nothing.
void undoBatch(const BatchRecord& record, UndoPorts& ports);
