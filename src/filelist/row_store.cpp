#include "filelist/row_store.h"

#include <algorithm>
#include <cstring>

namespace {

// Large enough that a million rows make a few hundred allocations, each of them mapped on
// its own and given back to the system whole.
constexpr std::size_t kChunkBytes = 1 << 16;
constexpr std::size_t kLongestCell = 0x3FFFFFFFu;

std::string_view capped(std::string_view text) {
    return text.substr(0, kLongestCell);
}

}  // namespace

void RowStore::clear() {
    std::deque<Record>().swap(records_);
    std::deque<Chunk>().swap(chunks_);
    firstChunk_ = 0;
    heldBytes_ = 0;
    liveBytes_ = 0;
}

char* RowStore::reserve(std::size_t bytes, Record& record) {
    if (chunks_.empty() || chunks_.back().capacity - chunks_.back().used < bytes) {
        // A text longer than a chunk gets one of its own size.
        Chunk chunk;
        chunk.capacity = std::max(bytes, kChunkBytes);
        chunk.bytes.reset(new char[chunk.capacity]);
        heldBytes_ += chunk.capacity;
        // A chunk nothing uses is dropped here rather than kept half-filled at the end.
        if (!chunks_.empty() && chunks_.back().live == 0) {
            heldBytes_ -= chunks_.back().capacity;
            chunks_.back().bytes.reset();
            chunks_.back().capacity = 0;
        }
        chunks_.push_back(std::move(chunk));
    }
    Chunk& chunk = chunks_.back();
    record.chunk = firstChunk_ + static_cast<uint32_t>(chunks_.size() - 1);
    record.offset = static_cast<uint32_t>(chunk.used);
    char* at = chunk.bytes.get() + chunk.used;
    chunk.used += bytes;
    chunk.live += bytes;
    liveBytes_ += bytes;
    return at;
}

// The path is the folder's text followed by `tail`.
RowStore::Record RowStore::place(std::string_view name, std::string_view tail,
                                 std::string_view folder, ListedAs listed) {
    name = capped(name);
    Record record{};
    const std::size_t pathLength = std::min(folder.size() + tail.size(), kLongestCell);
    const bool nameIsTail = folder.size() + tail.size() <= kLongestCell &&
                            name.size() <= tail.size() &&
                            tail.substr(tail.size() - name.size()) == name;
    char* at = reserve(pathLength + (nameIsTail ? 0 : name.size()), record);
    const std::size_t fromFolder = std::min(folder.size(), pathLength);
    // An empty view may have no bytes at all to copy from.
    if (fromFolder > 0) std::memcpy(at, folder.data(), fromFolder);
    if (pathLength > fromFolder) std::memcpy(at + fromFolder, tail.data(), pathLength - fromFolder);
    if (!nameIsTail && !name.empty()) std::memcpy(at + pathLength, name.data(), name.size());
    record.pathLength = static_cast<uint32_t>(pathLength);
    record.listed = static_cast<uint32_t>(listed);
    record.nameLength = static_cast<uint32_t>(name.size()) | (nameIsTail ? 0 : kOwnName);
    return record;
}

void RowStore::append(std::string_view name, std::string_view path, ListedAs listed) {
    records_.push_back(place(name, path, std::string_view(), listed));
}

void RowStore::appendInFolder(std::string_view folder, std::string_view name, ListedAs listed) {
    records_.push_back(place(name, name, folder, listed));
}

const char* RowStore::start(const Record& record) const {
    return chunks_[record.chunk - firstChunk_].bytes.get() + record.offset;
}

std::size_t RowStore::bytesOf(const Record& record) const {
    return record.pathLength + ((record.nameLength & kOwnName) ? record.nameLength & ~kOwnName : 0);
}

std::string_view RowStore::path(std::size_t row) const {
    const Record& record = records_[row];
    return std::string_view(start(record), record.pathLength);
}

std::string_view RowStore::name(std::size_t row) const {
    const Record& record = records_[row];
    const std::size_t length = record.nameLength & ~kOwnName;
    const char* bytes = start(record);
    if (record.nameLength & kOwnName) return std::string_view(bytes + record.pathLength, length);
    return std::string_view(bytes + record.pathLength - length, length);
}

void RowStore::set(std::size_t row, std::string_view name, std::string_view path) {
    const Record old = records_[row];
    const ListedAs listed = path == this->path(row) ? listedAs(row) : ListedAs::Unknown;
    // The new texts may be views of the old ones: they are copied before the old are let go.
    records_[row] = place(name, path, std::string_view(), listed);
    release(old);
    packIfSparse();
}

void RowStore::release(const Record& record) {
    const std::size_t bytes = bytesOf(record);
    Chunk& chunk = chunks_[record.chunk - firstChunk_];
    chunk.live -= bytes;
    liveBytes_ -= bytes;
    if (chunk.live == 0 && &chunk != &chunks_.back()) {
        heldBytes_ -= chunk.capacity;
        chunk.bytes.reset();
        chunk.capacity = 0;
    }
    while (chunks_.size() > 1 && !chunks_.front().bytes) {
        chunks_.pop_front();
        ++firstChunk_;
    }
}

void RowStore::erase(std::size_t first, std::size_t count) {
    for (std::size_t row = first; row < first + count; ++row) release(records_[row]);
    if (first == 0) {
        // The batch takes its rows from the top, one at a time.
        for (std::size_t row = 0; row < count; ++row) records_.pop_front();
    } else {
        const auto from = records_.begin() + static_cast<std::ptrdiff_t>(first);
        records_.erase(from, from + static_cast<std::ptrdiff_t>(count));
    }
    if (records_.empty()) {
        clear();
        return;
    }
    packIfSparse();
}

void RowStore::reorder(const std::vector<uint32_t>& order) {
    std::vector<Record> moved;
    moved.reserve(order.size());
    for (const uint32_t row : order) moved.push_back(records_[row]);
    std::copy(moved.begin(), moved.end(), records_.begin());
}

// Rows taken from the middle leave holes that no chunk-freeing reaches: once the holes hold
// more than the rows do, every row's bytes move into fresh chunks, in the rows' order.
void RowStore::packIfSparse() {
    if (heldBytes_ <= 2 * liveBytes_ + 4 * kChunkBytes) return;
    RowStore packed;
    for (std::size_t row = 0; row < records_.size(); ++row) {
        const Record& record = records_[row];
        if (record.nameLength & kOwnName) {
            packed.append(name(row), path(row), listedAs(row));
        } else {
            packed.appendInFolder(path(row), std::string_view(), listedAs(row));
            packed.records_.back().nameLength = record.nameLength;
        }
    }
    *this = std::move(packed);
}
