#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/byte_text.h"
#include "engine/file_row.h"

// What one batch did, kept compact so that the last batch can be taken back: every row of the
// batch in its order (name and path, to list it again) and, for a row that was renamed, its
// new path. The texts lie end to end in one buffer; each row adds three 32-bit sizes.
class BatchRecord {
public:
    struct Entry {
        std::string_view name;
        std::string_view path;
        std::string_view newPath;  // empty unless the row was renamed
        bool renamed() const { return !newPath.empty(); }
    };

    // newPath is the empty text for a row that was not renamed.
    void add(const FileRow& row, const ByteText& newPath);
    // Drops the spare room the buffers grew with; called when the batch ends.
    void settle();
    void clear();

    std::size_t size() const { return sizes_.size(); }
    bool empty() const { return sizes_.empty(); }
    // False once a text too long for the record was met: such a batch cannot be taken back.
    bool complete() const { return complete_; }
    // The memory the record holds.
    std::size_t bytes() const;

    // Visits the rows first to last, or last to first, with their index.
    template <typename Visit>
    void forEach(Visit visit) const {
        std::size_t offset = 0;
        for (std::size_t i = 0; i < sizes_.size(); ++i) {
            visit(i, entryAt(offset, sizes_[i]));
            offset += stored(sizes_[i]);
        }
    }
    template <typename Visit>
    void forEachBackward(Visit visit) const {
        std::size_t end = texts_.size();
        for (std::size_t i = sizes_.size(); i-- > 0;) {
            end -= stored(sizes_[i]);
            visit(i, entryAt(end, sizes_[i]));
        }
    }

private:
    // A name that is the path's last bytes (as a scan lists it) is not stored twice.
    static constexpr uint32_t kNameInPath = uint32_t{1} << 31;
    struct Sizes {
        uint32_t name;  // with kNameInPath set: the name is the path's last bytes
        uint32_t path;
        uint32_t newPath;
    };
    static std::size_t stored(const Sizes& s) {
        return (s.name & kNameInPath ? 0 : s.name) + std::size_t{s.path} + s.newPath;
    }
    Entry entryAt(std::size_t offset, const Sizes& s) const;

    std::string texts_;
    std::vector<Sizes> sizes_;
    bool complete_ = true;
};
