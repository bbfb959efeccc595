#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/file_row.h"

// The bytes of the work list's rows. Each row is a record of 16 bytes that points into large
// chunks holding the texts back to back: appending a row allocates nothing of its own, and a
// name that is the tail of its path (as every scanned row's is) is kept only once.
// Records sit in a deque, so that rows leave the top in constant time and growth never copies
// the rows already there. A chunk is freed once no row uses it any more, and the texts are
// packed anew when more than half of what is held is no longer used.
class RowStore {
public:
    std::size_t size() const { return records_.size(); }
    void clear();
    void append(std::string_view name, std::string_view path,
                ListedAs listed = ListedAs::Unknown);
    // A row whose path is the folder's text followed by the name.
    void appendInFolder(std::string_view folder, std::string_view name,
                        ListedAs listed = ListedAs::Unknown);
    std::string_view name(std::size_t row) const;
    std::string_view path(std::size_t row) const;
    ListedAs listedAs(std::size_t row) const {
        return static_cast<ListedAs>(records_[row].listed);
    }
    // A row given another path no longer names what was listed there.
    void set(std::size_t row, std::string_view name, std::string_view path);
    void erase(std::size_t first, std::size_t count);
    // Takes out every row for which gone(row) holds, in one pass: the rows left keep their
    // order, and the texts are packed at most once. Gives how many rows were taken out.
    template <class Gone>
    std::size_t eraseIf(Gone gone);
    // Puts the rows in a new order: row i becomes what row order[i] was. Only the records
    // move; the texts' bytes stay where they are.
    void reorder(const std::vector<uint32_t>& order);

    // The bytes held for texts, used or not: for tests of what is given back.
    std::size_t heldBytes() const { return heldBytes_; }

private:
    // A cell is at most 1 GiB - 1 bytes: the top bit of nameLength tells whether the name has
    // bytes of its own, after the path's, or is the path's tail; two bits beside the path's
    // length hold what the row was listed as.
    struct Record {
        uint32_t chunk;
        uint32_t offset;
        uint32_t pathLength : 30;
        uint32_t listed : 2;
        uint32_t nameLength;
    };
    static constexpr uint32_t kOwnName = 0x80000000u;
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
        std::size_t live = 0;
    };

    Record place(std::string_view name, std::string_view path, std::string_view folder,
                 ListedAs listed);
    char* reserve(std::size_t bytes, Record& record);
    const char* start(const Record& record) const;
    std::size_t bytesOf(const Record& record) const;
    void release(const Record& record);
    void packIfSparse();

    std::deque<Record> records_;
    std::deque<Chunk> chunks_;
    uint32_t firstChunk_ = 0;  // the number of chunks_.front()
    std::size_t heldBytes_ = 0;
    std::size_t liveBytes_ = 0;
};

template <class Gone>
std::size_t RowStore::eraseIf(Gone gone) {
    std::size_t kept = 0;
    const std::size_t count = records_.size();
    for (std::size_t row = 0; row < count; ++row) {
        if (gone(row)) {
            release(records_[row]);
        } else {
            if (kept != row) records_[kept] = records_[row];
            ++kept;
        }
    }
    const std::size_t removed = count - kept;
    if (removed == 0) return 0;
    if (kept == 0) {
        clear();
        return removed;
    }
    records_.resize(kept);
    packIfSparse();
    return removed;
}
