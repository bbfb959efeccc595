#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/byte_text.h"
#include "engine/file_row.h"
#include "engine/path_facts.h"
#include "engine/rename_failure.h"

// A file system that only pretends to rename: it answers a rename as the real one would, over
// the real answers of PathFacts, and remembers which entries the earlier rows of a dry run took
// and freed. An entry is its folder (device and inode, so that "d//a", "d/./a" and a link to d
// name one place) and its name. It stores no path: a mark holds a hash and the row it came from,
// and the path is asked back from the row (pathOfMark) whenever a hash matches, so that a match
// is exact.
class PretendFileSystem {
public:
    // The path a row's mark stands for: its new path when it took one, its old path when it
    // freed one.
    using PathOfMark = std::function<ByteText(int32_t row, bool taken)>;

    // rows: how many rows the dry run covers at most, so that the marks never need more room.
    PretendFileSystem(PathFacts& facts, PathOfMark pathOfMark, int32_t rows);

    // What renaming oldPath to newPath would do, on behalf of the given row. On success the old
    // entry is freed and the new one taken by that row.
    RenameResult rename(const ByteText& oldPath, const ByteText& newPath, int32_t row,
                        ListedAs listed = ListedAs::Unknown);
    // After a TargetExists answer: the earlier row that took the path first, or -1 when the
    // entry was there before the batch.
    int32_t takenBy() const { return takenBy_; }
    std::size_t bytes() const;

private:
    struct Mark {
        int32_t row;
        bool taken;
    };
    // One slot of the marks' open-addressed table: the high half of the entry's hash, and
    // (row + 1) times two, plus one for a taken entry; 0 in an empty slot.
    struct Slot {
        uint32_t fingerprint;
        uint32_t mark;
    };
    static int32_t rowOf(const Slot& slot) { return static_cast<int32_t>(slot.mark >> 1) - 1; }
    struct FreeSlots {
        void operator()(Slot* table) const { std::free(table); }
    };
    // An entry: the folder it lies in and its name there.
    struct Place {
        uint64_t device = 0;
        uint64_t inode = 0;
        std::string_view name;
        bool known = false;  // false when the folder is not there
        friend bool operator==(const Place& a, const Place& b) {
            return a.known && b.known && a.device == b.device && a.inode == b.inode &&
                   a.name == b.name;
        }
    };
    enum class Seen : uint8_t { Unknown, Taken, Freed };

    // The place of a path; recent says whether the folders asked lately may be used (not while
    // one of them is being filled in).
    Place placeOf(std::string_view path, bool recent = true);
    static uint64_t hashOf(const Place& place);
    // The slot holding the place's mark, or the empty slot where it would go.
    Slot& slotOf(const Place& place);
    Seen seen(const Place& place, int32_t* row = nullptr);
    FolderFacts folderFacts(std::string_view folder);
    FolderFacts folderOf(const ByteText& path);
    // Whether the new path's last name is one its folder takes.
    NameVerdict nameVerdict(const ByteText& newPath, const NameRules& rules);

    PathFacts& facts_;
    PathOfMark pathOfMark_;
    char separator_;
    // Two marks at most a row, at most half full: no slot ever moves, and dropping the table
    // is one free.
    std::unique_ptr<Slot, FreeSlots> slots_;
    std::size_t slotCount_ = 0;
    std::size_t marks_ = 0;
    int32_t takenBy_ = -1;
    // The facts of the folders asked so far (a bounded number): rows share their folders.
    std::unordered_map<std::string, FolderFacts> folders_;
    // A folder asked lately, with whether an earlier row took or freed the folder's own path
    // (kept until a new mark lands there, so that rows in one folder ask the marks once).
    struct Recent {
        std::string folder;
        FolderFacts facts;
        bool used = false;
        bool entryValid = false;
        Seen entrySeen = Seen::Unknown;
        uint64_t entryDevice = 0;
        uint64_t entryInode = 0;
        std::string entryName;
    };
    Recent& recentFolder(std::string_view folder);
    // The name as the folder compares it: itself, or case folded where the folder folds case.
    std::string_view comparedName(std::string_view name, const FolderFacts& facts);
    FolderFacts knownFolder(std::string_view folder);
    static Seen seenIn(const Slot& slot, int32_t* row = nullptr);
    void setMark(Slot& slot, const Place& place, Mark mark);
    std::array<Recent, 4> recent_{};
    std::size_t nextRecent_ = 0;
    // Folded names, for places in folders that fold case: a rename holds at most a few at once.
    std::array<std::string, 8> folded_{};
    std::size_t nextFolded_ = 0;
};
