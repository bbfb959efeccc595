#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/byte_text.h"
#include "engine/path_facts.h"
#include "engine/rename_failure.h"

// A file system that only pretends to rename: it answers a rename as the real one would, over
// the real answers of PathFacts, and remembers which paths the earlier rows of a dry run took
// and freed. It stores no path: a mark holds a hash and the row it came from, and the path is
// asked back from the row (pathOfMark) whenever a hash matches, so that a match is exact.
class PretendFileSystem {
public:
    // The path a row's mark stands for: its new path when it took one, its old path when it
    // freed one.
    using PathOfMark = std::function<ByteText(int32_t row, bool taken)>;

    PretendFileSystem(PathFacts& facts, PathOfMark pathOfMark);

    // What renaming oldPath to newPath would do, on behalf of the given row. On success the old
    // path is freed and the new one taken by that row.
    RenameResult rename(const ByteText& oldPath, const ByteText& newPath, int32_t row);
    // After a TargetExists answer: the earlier row that took the path first, or -1 when the
    // entry was there before the batch.
    int32_t takenBy() const { return takenBy_; }
    void clear();
    std::size_t bytes() const;

private:
    struct Mark {
        int32_t row;
        bool taken;
    };
    enum class Seen : uint8_t { Unknown, Taken, Freed };

    // What the earlier rows did to the path: the mark, if any.
    const Mark* markOf(const ByteText& path, std::size_t hash) const;
    void setMark(const ByteText& path, Mark mark);
    Seen seen(const ByteText& path, int32_t* row = nullptr) const;
    FolderFacts folderOf(const ByteText& path);

    PathFacts& facts_;
    PathOfMark pathOfMark_;
    std::unordered_multimap<std::size_t, Mark> marks_;
    int32_t takenBy_ = -1;
    // The folder facts of the last folder asked: consecutive rows mostly share their folder.
    ByteText lastFolder_;
    FolderFacts lastFacts_;
    bool haveLast_ = false;
};
