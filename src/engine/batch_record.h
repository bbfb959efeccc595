#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/byte_text.h"
#include "engine/file_row.h"
#include "engine/rename_failure.h"

// What one batch did, kept compact so that the last batch can be taken back: every row of the
// batch in its order (name and path, to list it again) and, for a row that was renamed, its
// new path and the entry the rename moved (so that taking it back moves that entry and no other).
// The texts lie end to end, with 16 bytes of sizes per row. A name that is the path's end is not
// stored again, and a new path keeps only what differs from the old one: the bytes between the
// start and the end that the two paths share. A moved entry costs its inode; its device is kept
// once for each run of rows on the same device.
class BatchRecord {
public:
    struct Entry {
        std::string_view name;
        std::string_view path;
        bool renamed = false;
        std::string newPath;  // for a renamed row
        EntryId moved;        // for a renamed row: the entry then at newPath
    };

    // A place between two rows, for walking the record a row at a time either way.
    class Cursor {
    public:
        // The index of the row that next() would give.
        std::size_t index() const { return index_; }

    private:
        friend class BatchRecord;
        std::size_t index_ = 0, chunk_ = 0, offset_ = 0, renamed_ = 0;
    };

    // Room for this many rows, when the batch knows how many it will add.
    void reserve(std::size_t rows) { sizes_.reserve(rows); }
    // newPath is the empty text for a row that was not renamed; moved is the entry a rename put
    // at newPath.
    void add(const FileRow& row, const ByteText& newPath, EntryId moved = {});
    // Drops the spare room the buffers grew with; called when the batch ends.
    void settle();
    void clear();

    std::size_t size() const { return sizes_.size(); }
    bool empty() const { return sizes_.empty(); }
    // False once a text too long for the record was met: such a batch cannot be taken back.
    bool complete() const { return complete_; }
    // The memory the record holds.
    std::size_t bytes() const;

    // Before the first row, and after the last one.
    Cursor first() const { return Cursor(); }
    Cursor pastLast() const;
    // The row after the cursor, which then moves past it; only while index() < size().
    Entry next(Cursor& at) const;
    // The row before the cursor, which then moves before it; only while index() > 0.
    Entry previous(Cursor& at) const;

    // Visits the rows first to last, or last to first, with their index.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (Cursor at = first(); at.index() < size();) {
            const std::size_t index = at.index();
            visit(index, next(at));
        }
    }
    template <typename Visit>
    void forEachBackward(Visit visit) const {
        for (Cursor at = pastLast(); at.index() > 0;) {
            Entry entry = previous(at);
            visit(at.index(), entry);
        }
    }

private:
    static constexpr uint32_t kFlag = uint32_t{1} << 31;
    struct Sizes {
        uint32_t name;    // kFlag set: the name is the path's end and is not stored
        uint32_t path;    // kFlag set: the row was renamed
        uint32_t middle;  // the new path's bytes between the shared start and end
        uint16_t head;    // bytes at the start the new path shares with the old one
        uint16_t tail;    // bytes at the end it shares
    };
    static std::size_t stored(const Sizes& s) {
        return (s.name & kFlag ? 0 : s.name) + std::size_t{s.path & ~kFlag} + s.middle;
    }
    static Entry entryAt(std::string_view chunk, std::size_t offset, const Sizes& s);
    EntryId movedEntry(std::size_t renamed) const;
    std::size_t chunkSize(std::size_t chunk) const {
        return chunk < chunks_.size() ? chunks_[chunk].size() : 0;
    }
    std::string_view chunkText(std::size_t chunk) const {
        return chunk < chunks_.size() ? std::string_view(chunks_[chunk]) : std::string_view();
    }

    // The texts in chunks that are filled and never moved: growing one buffer would copy (and
    // touch) every byte again at each doubling. A row's texts never span two chunks.
    std::vector<std::string> chunks_;
    std::vector<Sizes> sizes_;
    // The inode and birth time of each renamed row's entry, in order, and the device (with how
    // it knows its entries) from the nth renamed row on.
    struct DeviceRun {
        std::size_t from;
        uint64_t device;
        bool byLook;
    };
    std::vector<uint64_t> inodes_;
    std::vector<uint64_t> births_;
    std::vector<DeviceRun> devices_;
    bool complete_ = true;
};
