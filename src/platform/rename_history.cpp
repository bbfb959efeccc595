#include "platform/rename_history.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/held_folder_vfs.h"
#include "platform/history_rows.h"
#include "platform/path_separator.h"
#include "platform/private_folder.h"

namespace {

// "VNTR": tells our history from any other SQLite file.
constexpr int kApplicationId = 0x564E5452;
constexpr int kFormat = 1;
// How long a start waits for another start making the file, and how long a write waits for
// another program's lock: a moment, on the window's thread.
constexpr int kStartBusyWaitMs = 10000;
constexpr int kBusyWaitMs = 500;
// How long the window's thread waits for the history's own thread to be through with a write
// (past the lock wait above), and how long a write of a slice may take before the history is
// taken as stalled (its disk not answering) and left alone for the rest of the run.
constexpr std::chrono::milliseconds kAnswerWait{700};
constexpr std::chrono::seconds kStalledAfter{2};
// How long the window's thread waits for a slice of an undo or a redo: a local disk's (a few
// ms) lands within it, so that a program killed just after a commit keeps that slice; a slow
// one's goes on alone.
constexpr std::chrono::milliseconds kSliceWait{30};

const char* const kSchema =
    "CREATE TABLE entries("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " kind INTEGER NOT NULL,"                // 0 batch, 1 undo, 2 redo
    " target INTEGER,"                       // undo, redo: the batch
    " at INTEGER NOT NULL,"                  // seconds since the epoch
    " owner TEXT NOT NULL,"                  // the program writing it: boot, pid, start time
    " finished INTEGER NOT NULL DEFAULT 0,"  // 0 being written, 1 whole, 2 cut short and told
    " undone INTEGER NOT NULL DEFAULT 0,"    // batch: 0 in effect, 1 taken back, 2 and no redo
    " undone_by INTEGER,"                    // batch taken back: the undo
    " rows INTEGER NOT NULL DEFAULT 0,"
    " moved INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX entries_target ON entries(target);"
    "CREATE TABLE roots(entry INTEGER NOT NULL, path BLOB NOT NULL,"
    " device INTEGER, inode INTEGER, birth INTEGER);"
    "CREATE INDEX roots_entry ON roots(entry);"
    // The rows of an entry, a slice of work at a time, packed (history_rows.h).
    "CREATE TABLE slices(id INTEGER PRIMARY KEY, entry INTEGER NOT NULL,"
    " rows INTEGER NOT NULL, data BLOB NOT NULL);"
    "CREATE INDEX slices_entry ON slices(entry, id);";

// Renames a batch is about to make, a run of rows at a time, written before the first of them is
// made; a run goes once the history holds the outcome of its last row. Made at every start, so
// that a history begun before it was known gains it.
const char* const kIntentsTable =
    "CREATE TABLE IF NOT EXISTS intents(entry INTEGER NOT NULL, first INTEGER NOT NULL,"
    " last INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(entry, first))";

std::string readFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The 22nd field of /proc/<pid>/stat: when the process started, in ticks after boot. With the
// boot's id and the pid it names one process for good, however pids are reused.
std::string startTime(const std::string& pid) {
    const std::string stat = readFirstLine(("/proc/" + pid + "/stat").c_str());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::string();
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    return field;
}

std::string bootId() {
    return readFirstLine("/proc/sys/kernel/random/boot_id");
}

std::string ownTag() {
    const std::string pid = std::to_string(getpid());
    return bootId() + ' ' + pid + ' ' + startTime(pid);
}

bool ownerAlive(const std::string& tag) {
    std::istringstream parts(tag);
    std::string boot, pid, start;
    parts >> boot >> pid >> start;
    return boot == bootId() && !start.empty() && startTime(pid) == start;
}

int64_t asStored(uint64_t n) {
    return static_cast<int64_t>(n);
}

// A statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int i, int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& bind(int i, const std::string& v) {
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool row() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    int run() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    int64_t integer(int i) const { return sqlite3_column_int64(stmt_, i); }
    bool null(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    std::string_view blob(int i) const {
        const void* data = sqlite3_column_blob(stmt_, i);
        return data ? std::string_view(static_cast<const char*>(data),
                                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))
                    : std::string_view();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

void bindBlob(sqlite3_stmt* stmt, int i, std::string_view bytes) {
    sqlite3_bind_blob(stmt, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

HistoryEntry entryFrom(const Statement& s) {
    HistoryEntry entry;
    entry.id = s.integer(0);
    entry.kind = static_cast<HistoryKind>(s.integer(1));
    entry.at = s.integer(2);
    entry.rows = s.integer(3);
    entry.moved = s.integer(4);
    return entry;
}

constexpr const char* kEntryColumns = "id, kind, at, rows, moved";

// The folder every one of an entry's roots lies in: the folders the first and the last of
// them in byte order share.
ByteText commonFolder(std::string_view first, std::string_view last) {
    std::size_t n = 0;
    while (n < first.size() && n < last.size() && first[n] == last[n]) ++n;
    const auto endsThere = [n](std::string_view whole, std::string_view other) {
        return n == whole.size() && (n == other.size() || other[n] == kPathSeparator);
    };
    if (endsThere(first, last)) return ByteText(first);
    if (endsThere(last, first)) return ByteText(last);
    const std::size_t cut = n == 0 ? std::string_view::npos : first.rfind(kPathSeparator, n - 1);
    if (cut == std::string_view::npos) return ByteText();
    return ByteText(first.substr(0, cut == 0 ? 1 : cut));
}

// The columns an entry's hint reads beyond kEntryColumns: its roots' first and last path.
constexpr const char* kFolderColumns =
    "(SELECT min(path) FROM roots WHERE entry=e.id), (SELECT max(path) FROM roots WHERE "
    "entry=e.id)";

}  // namespace

RenameHistory::RenameHistory(const std::string& folder, Limits limits)
    : limits_(limits), ownTag_(ownTag()), folder_(folder) {
    folderFd_ = openPrivateFolder(folder, true);
    if (folderFd_ < 0) return;
    // SQLite opens by path, its -wal and -shm too: the path goes through the folder held
    // above, so a folder swapped for another after the check leads nowhere.
    path_ = heldFolderPath(folderFd_) + "/" + kFileName;
    struct stat through, held;
    if (stat(path_.substr(0, path_.rfind('/')).c_str(), &through) != 0 ||
        fstat(folderFd_, &held) != 0 || through.st_dev != held.st_dev ||
        through.st_ino != held.st_ino) {
        // No /proc to reach the held folder through: no history rather than one by its text.
        return;
    }
    for (int attempt = 0; attempt < 3 && !db_; ++attempt) {
        const Opened opened = openFile(path_);
        if (opened == Opened::Ok) break;
        close();
        // Busy past the timeout, or out of room: the file is left as it is, and unused.
        if (opened == Opened::Failed) return;
        // Damaged or not ours: kept aside, under a name of its own, for whoever wants it.
        struct stat before;
        if (fstatat(folderFd_, kFileName, &before, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISREG(before.st_mode) || S_ISLNK(before.st_mode))) {
            continue;
        }
        const std::string aside = std::string(kFileName) + ".set-aside-" +
                                  std::to_string(std::time(nullptr)) + "-" +
                                  std::to_string(getpid());
        if (renameat(folderFd_, kFileName, folderFd_, aside.c_str()) == 0) {
            setAside_ = folder_ + "/" + aside;
            for (const char* extra : {"-wal", "-shm"}) {
                renameat(folderFd_, (std::string(kFileName) + extra).c_str(), folderFd_,
                         (aside + extra).c_str());
            }
        }
    }
    if (!db_) return;
    // The newest entry this history was seen to hold: one it no longer holds went with its file
    // (cut to nothing) or its WAL (deleted). A history set aside is told as such already.
    const int64_t seen = readLastSeen();
    if (setAside_.empty() && seen > newestEntry()) lostNewest_ = true;
    noteNewest();
}

int64_t RenameHistory::newestEntry() {
    Statement s(db_, "SELECT seq FROM sqlite_sequence WHERE name='entries'");
    return s.row() ? s.integer(0) : 0;
}

int64_t RenameHistory::readLastSeen() const {
    const int fd = openat(folderFd_, kLastSeenName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[32] = {};
    struct stat info;
    const ssize_t got = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()
                            ? read(fd, text, sizeof text - 1)
                            : -1;
    ::close(fd);
    if (got <= 0) return 0;
    return std::strtoll(text, nullptr, 10);
}

void RenameHistory::noteNewest() {
    const std::string text = std::to_string(newestEntry()) + "\n";
    const std::string made = std::string(kLastSeenName) + ".new-" + std::to_string(getpid());
    const int fd = openat(folderFd_, made.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written || renameat(folderFd_, made.c_str(), folderFd_, kLastSeenName) != 0) {
        unlinkat(folderFd_, made.c_str(), 0);
    }
}

RenameHistory::~RenameHistory() {
    // A write still under way owns the connection: it is left to end with the program.
    if (stalled_ || !writer_.returned(kAnswerWait)) return;
    if (writing_ && trouble_ == HistoryTrouble::None) {
        takePending();
        commitHere();
    }
    close();
    if (folderFd_ >= 0) ::close(folderFd_);
}

bool RenameHistory::settled() {
    if (stalled_) return false;
    if (writer_.returned(kAnswerWait)) return true;
    stall();
    return false;
}

void RenameHistory::stall() {
    stalled_ = true;
    dropUnwritten();
}

void RenameHistory::dropUnwritten() {
    writing_ = 0;
    pending_.clear();
    pendingRows_ = 0;
    intents_.clear();
}

void RenameHistory::takePending() {
    // The thread is idle: what it was handed last has landed, unless it gave up.
    if (trouble_ == HistoryTrouble::None) intentsLanded_ = intentsHanded_;
    if (!intents_.empty()) {
        if (intentSlice_.empty()) intentSliceFirst_ = intentsFirst_;
        intentSlice_ += intents_;
        intentSliceEnd_ = intentsEnd_;
        intents_.clear();
    }
    // Rows with no rename to note are as good as noted once those before them are.
    intentsHanded_ = intentsEnd_;
    slice_ += pending_;
    sliceRows_ += pendingRows_;
    rows_ = rowsWritten_;
    moved_ = movedWritten_;
    pending_.clear();
    pendingRows_ = 0;
}

bool RenameHistory::handOver(bool finishing, std::chrono::microseconds wait) {
    // A write that gave up (a lock, a full disk) ends the entry: what follows is not written.
    if (trouble_ != HistoryTrouble::None) {
        dropUnwritten();
        slice_.clear();
        sliceRows_ = 0;
        return true;
    }
    if (!finishing && sliceRows_ == 0 && intentSlice_.empty()) return true;
    handedAt_ = std::chrono::steady_clock::now();
    return writer_.run(
        [this, finishing] {
            if (finishing) {
                finishHere();
            } else {
                commitHere();
            }
        },
        wait);
}

void RenameHistory::close() {
    sqlite3_finalize(insertSlice_);
    insertSlice_ = nullptr;
    sqlite3_finalize(insertIntents_);
    insertIntents_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    inTransaction_ = false;
}

bool RenameHistory::exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

RenameHistory::Opened RenameHistory::openFile(const std::string& path) {
    const Opened opened = tryOpen(path);
    if (opened == Opened::Ok && prepare()) return Opened::Ok;
    if (opened == Opened::NotOurs) return opened;
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Opened::NotOurs : Opened::Failed;
}

RenameHistory::Opened RenameHistory::tryOpen(const std::string& path) {
    // Made here, 0600, so that no umask decides who reads it; SQLite gives its WAL the same.
    const int made =
        openat(folderFd_, kFileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made >= 0) {
        fchmod(made, 0600);
        ::close(made);
    }
    struct stat info;
    if (fstatat(folderFd_, kFileName, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != geteuid() || info.st_nlink != 1) {
        // Not a plain file of the user's own: set aside like any other file not ours.
        return Opened::NotOurs;
    }
    if ((info.st_mode & 077) != 0) {
        const int file = openat(folderFd_, kFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (file >= 0) {
            fchmod(file, 0600);
            ::close(file);
        }
    }
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX,
                        heldFolderVfs()) != SQLITE_OK) {
        return Opened::Failed;
    }
    // A start may wait for another start making the file; a batch never waits past a moment.
    sqlite3_busy_timeout(db_, kStartBusyWaitMs);
    int id = -1, format = -1, tables = -1;
    const auto readMarks = [&] {
        Statement a(db_, "PRAGMA application_id");
        if (!a.row()) return false;
        id = static_cast<int>(a.integer(0));
        Statement v(db_, "PRAGMA user_version");
        if (!v.row()) return false;
        format = static_cast<int>(v.integer(0));
        Statement t(db_, "SELECT count(*) FROM sqlite_master");
        if (!t.row()) return false;
        tables = static_cast<int>(t.integer(0));
        return true;
    };
    if (!readMarks()) return Opened::Failed;
    const bool fresh = id == 0 && format == 0 && tables == 0;
    if (!fresh && (id != kApplicationId || format != kFormat)) {
        // Looked at again under the write lock: another start may have been making it between
        // the reads above, and a file half made is not one to set aside.
        if (!exec("BEGIN IMMEDIATE")) return Opened::Failed;
        const bool read = readMarks();
        exec("COMMIT");
        if (!read) return Opened::Failed;
    }
    // Checkpoints (each with its syncs) come rarely, not several times within one batch; the
    // last connection to close checkpoints what is left.
    // A change of journal mode meets another start's lock without waiting on it, so it waits
    // here, as the busy timeout would (10 s).
    bool wal = exec("PRAGMA journal_mode=WAL");
    for (int wait = 0; !wal && sqlite3_errcode(db_) == SQLITE_BUSY && wait < 1000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        wal = exec("PRAGMA journal_mode=WAL");
    }
    // Temporary tables and sorts stay in memory: no file of the history's in a shared /tmp.
    if (!wal || !exec("PRAGMA synchronous=NORMAL") || !exec("PRAGMA wal_autocheckpoint=16384") ||
        !exec("PRAGMA temp_store=MEMORY")) {
        return Opened::Failed;
    }
    if (id == 0 && format == 0 && tables == 0) {
        // New: the schema and its marks in one transaction, so that two first starts agree.
        if (!exec("BEGIN IMMEDIATE")) return Opened::Failed;
        Statement again(db_, "SELECT count(*) FROM sqlite_master");
        if (again.row() && again.integer(0) == 0) {
            const std::string marks = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                      ";PRAGMA user_version=" + std::to_string(kFormat) + ";";
            if (!exec(kSchema) || !exec(marks.c_str())) {
                exec("ROLLBACK");
                return Opened::Failed;
            }
        }
        if (!exec("COMMIT")) return Opened::Failed;
    } else if (id != kApplicationId || format != kFormat) {
        return Opened::NotOurs;
    }
    // A damaged file shows itself at the first look at its tables.
    {
        Statement s(db_, "SELECT count(*) FROM entries");
        if (!s.row()) return Opened::Failed;
        Statement r(db_, "SELECT entry FROM slices ORDER BY id DESC LIMIT 1");
        if (!r.ok() || (r.run() != SQLITE_ROW && sqlite3_errcode(db_) != SQLITE_OK &&
                        sqlite3_errcode(db_) != SQLITE_DONE)) {
            return Opened::Failed;
        }
    }
    // Damage past the pages read so far (a stray write, a bad sector) shows only to a look at
    // every page: found at the start, the file is set aside before a batch is lost to it.
    {
        Statement check(db_, "PRAGMA quick_check(1)");
        if (!check.row()) {
            const int code = sqlite3_errcode(db_);
            return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Opened::NotOurs
                                                                   : Opened::Failed;
        }
        if (check.blob(0) != "ok") return Opened::NotOurs;
    }
    if (!exec(kIntentsTable)) return Opened::Failed;
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    return Opened::Ok;
}

bool RenameHistory::prepare() {
    return sqlite3_prepare_v3(db_, "INSERT INTO slices(entry, rows, data) VALUES(?,?,?)", -1,
                              SQLITE_PREPARE_PERSISTENT, &insertSlice_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_,
                              "INSERT OR REPLACE INTO intents(entry, first, last, data) "
                              "VALUES(?,?,?,?)",
                              -1, SQLITE_PREPARE_PERSISTENT, &insertIntents_, nullptr) == SQLITE_OK;
}

bool RenameHistory::beginWrite() {
    if (inTransaction_) return true;
    inTransaction_ = exec("BEGIN IMMEDIATE");
    return inTransaction_;
}

void RenameHistory::giveUp() {
    if (trouble_ == HistoryTrouble::None) {
        const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
        trouble_ = code == SQLITE_BUSY || code == SQLITE_LOCKED ? HistoryTrouble::Locked
                   : code == SQLITE_FULL                        ? HistoryTrouble::Full
                                                                : HistoryTrouble::Failed;
    }
    if (inTransaction_) exec("ROLLBACK");
    inTransaction_ = false;
    // What was committed of the entry stays, unfinished: the next start tells of it.
    current_ = 0;
    slice_.clear();
    sliceRows_ = 0;
    intentSlice_.clear();
}

std::vector<HistoryEntry> RenameHistory::takeCutShort() {
    std::vector<HistoryEntry> found;
    if (!settled()) return found;
    std::vector<std::pair<HistoryEntry, std::string>> open;
    {
        Statement s(db_,
                    "SELECT id, kind, at, rows, moved, owner FROM entries WHERE finished=0 "
                    "ORDER BY id");
        while (s.row()) open.emplace_back(entryFrom(s), std::string(s.blob(5)));
    }
    for (const auto& [entry, owner] : open) {
        if (entry.id == current_ || ownerAlive(owner)) continue;
        if (!beginWrite()) break;
        // Told once: the first start to find it marks it, in a transaction of its own.
        Statement mark(db_, "UPDATE entries SET finished=2 WHERE id=? AND finished=0");
        mark.bind(1, entry.id);
        const bool marked = mark.run() == SQLITE_DONE && sqlite3_changes(db_) == 1;
        commitHere();
        if (marked) found.push_back(entry);
    }
    return found;
}

bool RenameHistory::begin(HistoryKind kind, int64_t target, const std::vector<HistoryRoot>& roots) {
    if (!db_ || !settled()) return false;
    if (writing_) finish();
    if (stalled_) return false;
    // Made on the history's own thread like every write: a disk that stops answering holds up
    // that thread, never the window's.
    // The entry's id, or 0 when it could not be begun.
    const auto begun = std::make_shared<int64_t>(0);
    if (!writer_.run([this, kind, target, roots,
                      begun] { *begun = beginHere(kind, target, roots) ? current_ : 0; },
                     kAnswerWait)) {
        stall();
        return false;
    }
    writing_ = *begun;
    rowsWritten_ = movedWritten_ = 0;
    intents_.clear();
    intentsFirst_ = intentsEnd_ = intentsHanded_ = intentsLanded_ = 0;
    return writing_ != 0;
}

bool RenameHistory::beginHere(HistoryKind kind, int64_t target,
                              const std::vector<HistoryRoot>& roots) {
    if (current_) finishHere();
    trouble_ = HistoryTrouble::None;
    if (!beginWrite()) {
        giveUp();
        return false;
    }
    // A batch ends the redo of what this program took back (or a program that has ended), never
    // that of another running window.
    if (kind == HistoryKind::Batch) {
        std::vector<int64_t> ended;
        {
            Statement s(db_,
                        "SELECT e.id, u.owner FROM entries e JOIN entries u ON u.id=e.undone_by "
                        "WHERE e.kind=0 AND e.undone=1");
            while (s.row()) {
                if (ownsOrEnded(std::string(s.blob(1)))) ended.push_back(s.integer(0));
            }
        }
        for (const int64_t id : ended) {
            Statement end(db_, "UPDATE entries SET undone=2 WHERE id=?");
            end.bind(1, id);
            end.run();
        }
    }
    Statement s(db_, "INSERT INTO entries(kind, target, at, owner) VALUES(?,?,?,?)");
    s.bind(1, static_cast<int64_t>(kind)).bind(3, static_cast<int64_t>(std::time(nullptr)));
    if (target) s.bind(2, target);
    s.bind(4, ownTag_);
    if (s.run() != SQLITE_DONE) {
        giveUp();
        return false;
    }
    current_ = sqlite3_last_insert_rowid(db_);
    currentKind_ = kind;
    currentTarget_ = target;
    rows_ = moved_ = 0;
    for (const HistoryRoot& root : roots) {
        Statement r(db_, "INSERT INTO roots(entry, path, device, inode, birth) VALUES(?,?,?,?,?)");
        r.bind(1, current_);
        bindBlob(r.get(), 2, root.path.view());
        r.bind(3, asStored(root.identity.device))
            .bind(4, asStored(root.identity.inode))
            .bind(5, asStored(root.identity.birth));
        if (r.run() != SQLITE_DONE) {
            giveUp();
            return false;
        }
    }
    // The entry is there before its first rename.
    commitHere();
    if (current_) noteNewest();
    return current_ != 0;
}

void RenameHistory::addRow(std::size_t index, const FileRow& row, const ByteText& oldPath,
                           const ByteText& newPath, const RowFate& fate, const EntryId& moved) {
    if (!writing_) return;
    packRow(pending_, index, row.name.view(), oldPath.view(), newPath.view(), fate, moved,
            kPathSeparator);
    ++pendingRows_;
    ++rowsWritten_;
    movedWritten_ += fate.moved();
}

void RenameHistory::intend(std::size_t index, const FileRow& row, const ByteText& newPath) {
    if (!writing_) return;
    if (intents_.empty()) intentsFirst_ = index;
    packRow(intents_, index, row.name.view(), row.path.view(), newPath.view(), RowFate(), EntryId(),
            kPathSeparator);
    intentsEnd_ = std::max(intentsEnd_, index + 1);
}

void RenameHistory::intendedUpTo(std::size_t end) {
    if (writing_) intentsEnd_ = std::max(intentsEnd_, end);
}

void RenameHistory::awaitIntended(std::size_t index) {
    // The write under way may be the one that lands the row.
    if (!writing_ || !settled()) return;
    takePending();
    if (intended(index)) return;
    if (!handOver(false, kAnswerWait)) {
        stall();
        return;
    }
    takePending();
}

void RenameHistory::commit() {
    if (stalled_ || !writing_) return;
    if (writer_.busy()) {
        // The slice before is still being written: these rows go with the next. A write that
        // takes this long has met a disk that does not answer.
        if (std::chrono::steady_clock::now() - handedAt_ > kStalledAfter) stall();
        return;
    }
    // The rows go to the thread's side while it is idle: it alone touches them from here.
    takePending();
    // A batch's renames were noted before they were made: its slices need no wait.
    handOver(false, intentsEnd_ > 0 ? std::chrono::milliseconds(0) : kSliceWait);
}

void RenameHistory::finish() {
    if (stalled_ || !writing_) return;
    if (!settled()) return;
    takePending();
    if (!handOver(true, kAnswerWait)) {
        stall();
        return;
    }
    writing_ = 0;
}

HistoryTrouble RenameHistory::trouble() {
    if (stalled_) return HistoryTrouble::Stalled;
    if (!settled()) return HistoryTrouble::Stalled;
    return trouble_;
}

void RenameHistory::commitHere() {
    writeSlice();
    if (!inTransaction_) return;
    if (exec("COMMIT")) {
        inTransaction_ = false;
    } else if (current_) {
        giveUp();
    } else {
        exec("ROLLBACK");
        inTransaction_ = false;
    }
}

void RenameHistory::writeSlice() {
    if (!current_ || (sliceRows_ == 0 && intentSlice_.empty())) return;
    if (!beginWrite()) {
        giveUp();
        return;
    }
    if (!intentSlice_.empty()) {
        sqlite3_stmt* s = insertIntents_;
        sqlite3_bind_int64(s, 1, current_);
        sqlite3_bind_int64(s, 2, static_cast<int64_t>(intentSliceFirst_));
        sqlite3_bind_int64(s, 3, static_cast<int64_t>(intentSliceEnd_));
        sqlite3_bind_blob64(s, 4, intentSlice_.data(), intentSlice_.size(), SQLITE_STATIC);
        const int inserted = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        intentSlice_.clear();
        if (inserted != SQLITE_DONE) {
            giveUp();
            return;
        }
    }
    if (sliceRows_ == 0) return;
    sqlite3_stmt* s = insertSlice_;
    sqlite3_bind_int64(s, 1, current_);
    sqlite3_bind_int64(s, 2, sliceRows_);
    sqlite3_bind_blob64(s, 3, slice_.data(), slice_.size(), SQLITE_STATIC);
    const int inserted = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    slice_.clear();
    sliceRows_ = 0;
    Statement counts(db_, "UPDATE entries SET rows=?, moved=? WHERE id=?");
    counts.bind(1, rows_).bind(2, moved_).bind(3, current_);
    // Runs of intended renames whose outcomes are all held now go.
    Statement settledRuns(db_, "DELETE FROM intents WHERE entry=? AND last<=?");
    settledRuns.bind(1, current_).bind(2, rows_);
    if (inserted != SQLITE_DONE || counts.run() != SQLITE_DONE ||
        settledRuns.run() != SQLITE_DONE) {
        giveUp();
    }
}

void RenameHistory::finishHere() {
    if (!current_) return;
    if (!beginWrite()) {
        giveUp();
        return;
    }
    writeSlice();
    if (!current_) return;
    {
        Statement s(db_, "UPDATE entries SET finished=1 WHERE id=?");
        s.bind(1, current_);
        Statement intents(db_, "DELETE FROM intents WHERE entry=?");
        intents.bind(1, current_);
        if (s.run() != SQLITE_DONE || intents.run() != SQLITE_DONE) {
            giveUp();
            return;
        }
    }
    if (currentKind_ == HistoryKind::Undo) {
        Statement s(db_, "UPDATE entries SET undone=1, undone_by=? WHERE id=?");
        s.bind(1, current_).bind(2, currentTarget_);
        s.run();
    } else if (currentKind_ == HistoryKind::Redo) {
        Statement s(db_, "UPDATE entries SET undone=0, undone_by=NULL WHERE id=?");
        s.bind(1, currentTarget_);
        s.run();
    }
    if (currentKind_ == HistoryKind::Batch) prune();
    if (!exec("COMMIT")) {
        giveUp();
        return;
    }
    inTransaction_ = false;
    current_ = 0;
    noteNewest();
}

void RenameHistory::dropBatch(int64_t id) {
    for (const char* sql :
         {"DELETE FROM slices WHERE entry IN (SELECT id FROM entries WHERE id=?1 OR target=?1)",
          "DELETE FROM intents WHERE entry IN (SELECT id FROM entries WHERE id=?1 OR target=?1)",
          "DELETE FROM roots WHERE entry IN (SELECT id FROM entries WHERE id=?1 OR target=?1)",
          "DELETE FROM entries WHERE id=?1 OR target=?1"}) {
        Statement s(db_, sql);
        s.bind(1, id);
        s.run();
    }
}

void RenameHistory::prune() {
    std::vector<int64_t> old;
    {
        Statement s(db_, "SELECT id FROM entries WHERE kind=0 ORDER BY id DESC LIMIT -1 OFFSET ?");
        s.bind(1, limits_.batches);
        while (s.row()) old.push_back(s.integer(0));
    }
    for (const int64_t id : old) dropBatch(id);
    // Then by size, oldest first, never the newest batch.
    while (usedBytesHere() > limits_.bytes) {
        Statement s(db_, "SELECT id FROM entries WHERE kind=0 ORDER BY id LIMIT 1 OFFSET 0");
        Statement n(db_, "SELECT count(*) FROM entries WHERE kind=0");
        if (!s.row() || !n.row() || n.integer(0) <= 1) break;
        dropBatch(s.integer(0));
    }
}

int64_t RenameHistory::usedBytes() {
    return settled() ? usedBytesHere() : 0;
}

int64_t RenameHistory::usedBytesHere() {
    Statement pages(db_, "PRAGMA page_count");
    Statement free(db_, "PRAGMA freelist_count");
    Statement size(db_, "PRAGMA page_size");
    if (!pages.row() || !free.row() || !size.row()) return 0;
    return (pages.integer(0) - free.integer(0)) * size.integer(0);
}

int64_t RenameHistory::rowCount() {
    if (!settled()) return 0;
    Statement s(db_, "SELECT coalesce(sum(rows), 0) FROM slices");
    return s.row() ? s.integer(0) : 0;
}

bool RenameHistory::ownsOrEnded(const std::string& owner) const {
    return owner == ownTag_ || !ownerAlive(owner);
}

std::optional<HistoryEntry> RenameHistory::undoable() {
    // Another running window's batches are its own to take back: this program's come first,
    // newest first, then those of programs that have ended.
    const std::string sql =
        std::string("SELECT e.id, e.kind, e.at, e.rows, e.moved, e.owner, ") + kFolderColumns +
        // A batch killed with renames noted and not settled may have moved what it noted.
        " FROM entries e WHERE e.kind=0 AND (e.moved>0 OR EXISTS(SELECT 1 FROM intents i WHERE "
        "i.entry=e.id)) AND (e.undone=0 OR (e.undone=1 AND "
        // A batch taken back and then done again in part (a redo stopped or cut short): what
        // the redo moved is there to take back.
        "(SELECT t.kind FROM entries t WHERE t.target=e.id ORDER BY t.id DESC LIMIT 1)=2 AND "
        "(SELECT t.moved FROM entries t WHERE t.target=e.id ORDER BY t.id DESC LIMIT 1)>0)) "
        "ORDER BY e.id DESC";
    return ownFirst(sql.c_str());
}

std::optional<HistoryEntry> RenameHistory::redoable() {
    // The batch this program took back last; else the one a program that has ended took back.
    const std::string sql =
        std::string("SELECT e.id, e.kind, e.at, e.rows, e.moved, u.owner, ") + kFolderColumns +
        " FROM entries e JOIN entries u ON u.id=e.undone_by WHERE e.kind=0 AND e.undone=1 "
        "ORDER BY e.undone_by DESC";
    return ownFirst(sql.c_str());
}

std::optional<HistoryEntry> RenameHistory::ownFirst(const char* sql) {
    if (!settled()) return std::nullopt;
    Statement s(db_, sql);
    const auto entry = [&s] {
        HistoryEntry found = entryFrom(s);
        found.folder = commonFolder(s.blob(6), s.blob(7));
        return found;
    };
    std::optional<HistoryEntry> ended;
    while (s.row()) {
        const std::string owner(s.blob(5));
        if (owner == ownTag_) return entry();
        if (!ended && !ownerAlive(owner)) ended = entry();
    }
    return ended;
}

std::optional<StoredBatch> RenameHistory::loadForUndo(int64_t batch) {
    return load(batch, false);
}

std::optional<StoredBatch> RenameHistory::loadForRedo(int64_t batch) {
    return load(batch, true);
}

std::optional<StoredBatch> RenameHistory::load(int64_t batch, bool forRedo) {
    if (!db_ || !settled()) return std::nullopt;
    commitHere();
    // One read transaction: another program's writes land before it or after it.
    exec("BEGIN");
    StoredBatch stored;
    {
        const std::string sql =
            std::string("SELECT ") + kEntryColumns + " FROM entries WHERE id=? AND kind=0";
        Statement s(db_, sql.c_str());
        s.bind(1, batch);
        if (!s.row()) {
            exec("COMMIT");
            return std::nullopt;
        }
        stored.entry = entryFrom(s);
    }
    {
        Statement s(db_, "SELECT path, device, inode, birth FROM roots WHERE entry=?");
        s.bind(1, batch);
        while (s.row()) {
            HistoryRoot root;
            root.path = ByteText(s.blob(0));
            root.identity.device = static_cast<uint64_t>(s.integer(1));
            root.identity.inode = static_cast<uint64_t>(s.integer(2));
            root.identity.birth = static_cast<uint64_t>(s.integer(3));
            stored.roots.push_back(std::move(root));
        }
    }
    // Each row's state now: where its entry is (at its new path or back at its old one after an
    // undo) and which entry that is, as the latest entry that moved it left it.
    struct State {
        bool atNew = false;
        bool backAtOld = false;
        EntryId id;
    };
    std::vector<State> states;
    std::vector<std::string> slices;
    {
        Statement s(db_, "SELECT data FROM slices WHERE entry=? ORDER BY id");
        s.bind(1, batch);
        while (s.row()) slices.emplace_back(s.blob(0));
    }
    PackedRow row;
    for (const std::string& slice : slices) {
        for (PackedRows rows(slice, kPathSeparator); rows.next(row);) {
            if (row.index >= states.size()) states.resize(row.index + 1);
            if (row.fate.moved()) {
                states[row.index].atNew = true;
                states[row.index].id = row.moved;
            } else {
                stored.kept.emplace_back(row.index, row.fate);
            }
        }
    }
    // Renames noted and never settled (the batch was killed): each may have been made. They
    // are taken as made, by an entry not known yet (EntryId zero), and looked for when taken
    // back.
    const std::size_t written = states.size();
    std::vector<std::string> intents;
    {
        Statement s(db_, "SELECT data FROM intents WHERE entry=? AND last>? ORDER BY first");
        s.bind(1, batch).bind(2, static_cast<int64_t>(written));
        while (s.row()) intents.emplace_back(s.blob(0));
    }
    const auto forEachIntent = [&](const auto& visit) {
        std::size_t next = written;
        for (const std::string& run : intents) {
            for (PackedRows rows(run, kPathSeparator); rows.next(row);) {
                if (row.index < next) continue;
                next = row.index + 1;
                visit(row);
            }
        }
    };
    forEachIntent([&](const PackedRow& intent) {
        states.resize(intent.index + 1);
        states[intent.index].atNew = true;
    });
    {
        Statement s(db_,
                    "SELECT e.kind, s.data FROM entries e JOIN slices s ON s.entry=e.id "
                    "WHERE e.target=? ORDER BY e.id, s.id");
        s.bind(1, batch);
        while (s.row()) {
            const bool undo = s.integer(0) == static_cast<int64_t>(HistoryKind::Undo);
            for (PackedRows rows(s.blob(1), kPathSeparator); rows.next(row);) {
                if (row.index >= states.size() || !row.fate.moved()) continue;
                states[row.index].atNew = !undo;
                states[row.index].backAtOld = undo;
                states[row.index].id = row.moved;
            }
        }
    }
    stored.record.reserve(states.size());
    const auto add = [&](const PackedRow& at) {
        const State& state = states[at.index];
        const bool move = forRedo ? state.backAtOld : state.atNew;
        stored.record.add(FileRow{ByteText(at.name), ByteText(at.oldPath)},
                          move ? ByteText(at.newPath) : ByteText(), state.id);
    };
    for (const std::string& slice : slices) {
        for (PackedRows rows(slice, kPathSeparator); rows.next(row);) add(row);
    }
    forEachIntent(add);
    exec("COMMIT");
    stored.record.settle();
    return stored;
}
