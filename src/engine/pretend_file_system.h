#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/byte_text.h"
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

    PretendFileSystem(PathFacts& facts, PathOfMark pathOfMark);

    // What renaming oldPath to newPath would do, on behalf of the given row. On success the old
    // entry is freed and the new one taken by that row.
    RenameResult rename(const ByteText& oldPath, const ByteText& newPath, int32_t row);
    // After a TargetExists answer: the earlier row that took the path first, or -1 when the
    // entry was there before the batch.
    int32_t takenBy() const { return takenBy_; }
    std::size_t bytes() const;

private:
    struct Mark {
        int32_t row;
        bool taken;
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

    Place placeOf(const ByteText& path);
    static std::size_t hashOf(const Place& place);
    Mark* markOf(const Place& place);
    void setMark(const Place& place, Mark mark);
    Seen seen(const Place& place, int32_t* row = nullptr);
    FolderFacts folderFacts(const ByteText& folder);
    FolderFacts folderOf(const ByteText& path);

    PathFacts& facts_;
    PathOfMark pathOfMark_;
    char separator_;
    std::unordered_multimap<std::size_t, Mark> marks_;
    int32_t takenBy_ = -1;
    // The facts of the last folder asked: consecutive rows mostly share their folder.
    ByteText lastFolder_;
    FolderFacts lastFacts_;
    bool haveLast_ = false;
};
