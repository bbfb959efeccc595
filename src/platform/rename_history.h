#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/batch_record.h"
#include "engine/byte_text.h"
#include "engine/file_row.h"
#include "engine/rename_failure.h"
#include "engine/row_fate.h"
#include "platform/call_thread.h"

struct sqlite3;
struct sqlite3_stmt;

// A folder a batch ran in, and the folder it was then.
struct HistoryRoot {
    ByteText path;
    EntryId identity;
};

enum class HistoryKind : uint8_t { Batch = 0, Undo = 1, Redo = 2 };

// Why the history could not keep an entry whole.
enum class HistoryTrouble : uint8_t {
    None,
    Locked,   // another program held the history's write lock
    Full,     // its disk or its quota is full
    Failed,   // any other failing write
    Stalled,  // its disk did not answer (a mount whose server went away)
};

// One entry of the history: a batch, or the taking back or doing again of one.
struct HistoryEntry {
    int64_t id = 0;
    HistoryKind kind = HistoryKind::Batch;
    int64_t at = 0;     // seconds since the epoch, when it began
    int64_t rows = 0;   // rows it wrote
    int64_t moved = 0;  // of those, rows whose entry it moved
    ByteText folder;    // the folder all its roots lie in (Ctrl+Z's hint names it)
};

// A batch as the history holds it now, for taking it back or doing it again: every row of it,
// those to move marked renamed (with the path they go to and the entry expected where they
// are), the folders it ran in, and for a redo the reason the batch kept each row it kept.
struct StoredBatch {
    HistoryEntry entry;
    std::vector<HistoryRoot> roots;
    BatchRecord record;
    std::vector<std::pair<std::size_t, RowFate>> kept;
};

// The user's rename history: every batch, undo and redo, row by row, in an SQLite database in
// the user's private state folder. Apart from the rename log, whose form never changes.
// Written in WAL mode, one transaction per slice of work (commit()): a program killed mid-batch
// leaves every slice it committed, and the next start finds the entry unfinished. Several
// programs may write at once: each entry is its own, and SQLite serialises the transactions.
// It keeps the newest batches (50) within a size (1 GB), dropping the oldest with their undos.
// What the history keeps: the newest batches, within a size.
struct HistoryLimits {
    int batches = 50;
    int64_t bytes = int64_t{1} << 30;
};

class RenameHistory {
public:
    using Limits = HistoryLimits;
    static constexpr const char* kFileName = "rename-history.sqlite3";
    // Beside it: the newest entry it was seen to hold, as decimal text.
    static constexpr const char* kLastSeenName = "rename-history.newest";

    // Opens the history in `folder` (made private if missing). A file there that is damaged or
    // no history of ours is moved aside, and a new one begun.
    explicit RenameHistory(const std::string& folder, Limits limits = Limits());
    RenameHistory(const RenameHistory&) = delete;
    RenameHistory& operator=(const RenameHistory&) = delete;
    ~RenameHistory();

    bool available() const { return db_ != nullptr && !stalled_; }
    // A write is under way on the history's thread: the object must outlive it, so an owner
    // whose history is stuck lets it go rather than destroys it.
    bool stuck() const { return writer_.busy(); }
    // Where the damaged or foreign file went; empty when none was met.
    const std::string& setAside() const { return setAside_; }
    // The history no longer holds entries it held at an earlier start or write: its file was cut
    // to nothing, or its WAL deleted before it was checkpointed.
    bool lostNewest() const { return lostNewest_; }
    // Entries a program left unfinished (killed, or its machine stopped), oldest first; each is
    // given once, to the first start that finds it.
    std::vector<HistoryEntry> takeCutShort();

    // Writes one entry: begin, rows, a commit after each slice, finish. A batch begun ends the
    // redo of any batch taken back before it. Failing writes leave the renames alone: the first
    // that fails (a lock held past a moment, a full disk) ends the writing of the entry, which
    // then stays unfinished, and trouble() says why. The caller never waits on another
    // program's lock for more than a moment.
    bool begin(HistoryKind kind, int64_t target, const std::vector<HistoryRoot>& roots);
    int64_t current() const { return writing_; }
    bool writing() const { return writing_ != 0; }
    // Why the entry begun last could not be kept whole; None while it is. Waits a moment for
    // the write under way.
    HistoryTrouble trouble();
    // A row, index from 0 in the batch's order. oldPath is where the row's entry was, newPath
    // where it was to go; moved the entry then at newPath.
    void addRow(std::size_t index, const FileRow& row, const ByteText& oldPath,
                const ByteText& newPath, const RowFate& fate, const EntryId& moved);
    void commit();
    // Write ahead: a batch's rename is noted (intend) before it is made, and made only once the
    // note has landed (intended), so that after a kill the next start finds every rename the
    // batch may have made. Notes go with the next commit; a row past those that landed waits
    // for them (awaitIntended), a moment at most: a history that does not answer is set aside
    // and the batch goes on without it. intendedUpTo: every row before end has been looked at
    // (rows the rule gives no new path have no note).
    void intend(std::size_t index, const FileRow& row, const ByteText& newPath);
    void intendedUpTo(std::size_t end);
    std::size_t intentsEnd() const { return intentsEnd_; }
    bool intended(std::size_t index) const { return !writing_ || index < intentsLanded_; }
    void awaitIntended(std::size_t index);
    // The entry is whole: an undo marks its batch taken back, a redo marks it done again.
    void finish();

    // The newest batch in effect with something to take back; the batch taken back last whose
    // redo no batch since has ended. Each is this program's own first; another running
    // program's never, one that has ended's after this program's own.
    std::optional<HistoryEntry> undoable();
    std::optional<HistoryEntry> redoable();
    std::optional<StoredBatch> loadForUndo(int64_t batch);
    std::optional<StoredBatch> loadForRedo(int64_t batch);

    // The bytes the history's rows take, and how many rows it holds: for the benchmark.
    int64_t usedBytes();
    int64_t rowCount();

private:
    enum class Opened { Ok, NotOurs, Failed };
    Opened openFile(const std::string& path);
    Opened tryOpen(const std::string& path);
    bool prepare();
    void close();
    bool exec(const char* sql);
    // A write of the entry under way failed: it is given up, and trouble() says why.
    void giveUp();
    bool beginWrite();
    void writeSlice();
    // The writes themselves, made on the history's thread (writer_).
    bool beginHere(HistoryKind kind, int64_t target, const std::vector<HistoryRoot>& roots);
    void commitHere();
    void finishHere();
    // Waits a moment for the write under way; false when the history is stalled (its disk does
    // not answer), which it then stays for the rest of the run.
    bool settled();
    void stall();
    // Moves the rows added since the last hand-over to the thread's side (while it is idle).
    void takePending();
    // The entry is no longer written: rows added and not yet handed over are dropped.
    void dropUnwritten();
    // Hands the thread's side over to be written: a slice (not waited for) or the entry's end
    // (waited for a moment); true once the write has returned.
    bool handOver(bool finishing, std::chrono::microseconds wait);
    void prune();
    int64_t usedBytesHere();
    int64_t newestEntry();
    int64_t readLastSeen() const;
    void noteNewest();
    void dropBatch(int64_t id);
    std::optional<StoredBatch> load(int64_t batch, bool forRedo);
    // Whether an entry's owner is this program, or a program that has ended.
    bool ownsOrEnded(const std::string& owner) const;
    // The first entry sql gives (id, kind, at, rows, moved, owner, first and last root) that is
    // this program's own; else the first of a program that has ended.
    std::optional<HistoryEntry> ownFirst(const char* sql);

    Limits limits_;
    // This program as the entries it writes name it: boot, process and its start time.
    const std::string ownTag_;
    std::string folder_;
    // The state folder, held from its check to the end: the database is reached through it.
    int folderFd_ = -1;
    std::string path_;
    std::string setAside_;
    bool lostNewest_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertSlice_ = nullptr;
    sqlite3_stmt* insertIntents_ = nullptr;
    // The history's own thread: every write is made there. What it touches while a write is
    // under way (db_ and below) is the thread's; the window's side is the rows added since the
    // last hand-over, and the entry as the window knows it.
    CallThread writer_;
    bool stalled_ = false;
    std::chrono::steady_clock::time_point handedAt_;
    int64_t writing_ = 0;
    std::string pending_;
    int64_t pendingRows_ = 0;
    int64_t rowsWritten_ = 0, movedWritten_ = 0;
    // The rows of the slice being written, packed (the thread's side).
    std::string slice_;
    int64_t sliceRows_ = 0;
    // Renames noted ahead: those not yet handed over (rows intentsFirst_ to intentsEnd_), the
    // rows before intentsHanded_ handed over, before intentsLanded_ written; and on the thread's
    // side the run being written.
    std::string intents_;
    std::size_t intentsFirst_ = 0, intentsEnd_ = 0, intentsHanded_ = 0, intentsLanded_ = 0;
    std::string intentSlice_;
    std::size_t intentSliceFirst_ = 0, intentSliceEnd_ = 0;
    bool inTransaction_ = false;
    int64_t current_ = 0;
    HistoryKind currentKind_ = HistoryKind::Batch;
    int64_t currentTarget_ = 0;
    int64_t rows_ = 0, moved_ = 0;
    HistoryTrouble trouble_ = HistoryTrouble::None;
};
