#pragma once

#include "engine/batch_record.h"
#include "engine/byte_text.h"
#include "platform/list_roots.h"

// The work the user gathered: the folders the list was gathered in, each held from the moment it
// was listed, and the last batch with the folders it ran in. A new Find or drop starts a new list
// in new folders; what Ctrl+Z takes back still resolves beneath its own.
class GatheredWork {
public:
    // The folders the rows of the list lie in, as held.
    const ListRoots& roots() const { return roots_; }

    // A scan of the folder starts a new list; false when the folder cannot be opened.
    bool startScan(const ByteText& folder);
    // The same, with the folder held already (off the window's thread).
    void startScan(ListRoots held);
    // Dropped files start a new list, each file in its own folder.
    void startDrop(const ByteText& droppedPathText);
    // Files added to the list: each lies in a held folder, the scanned one or its own.
    void addFiles(const ByteText& droppedPathText);

    // A batch starts over the list: it replaces what Ctrl+Z takes back.
    BatchRecord& startBatch();
    const BatchRecord& lastBatch() const { return lastBatch_; }
    // Ctrl+Z takes the last batch, with its folders, once; the list then holds its rows again,
    // beneath those folders.
    struct Batch {
        BatchRecord record;
        ListRoots roots;
    };
    Batch takeLastBatch();

private:
    ListRoots roots_;
    BatchRecord lastBatch_;
    ListRoots batchRoots_;
};
