/*
 * Stores a batch of file rows compactly in the order added. Each row keeps its name (skipped when
 * it ends its path), its path, and for a rename only the part of the new path that differs from
 * the old. The texts are packed into 256 KiB chunks with one Sizes record per row. Renamed rows
 * also keep an inode and birth in parallel arrays, with device and byLook stored once per run. A
 * Cursor walks rows forward with next, or backward with previous from pastLast, finding chunk
 * boundaries from the stored sizes alone.
 */
#include "engine/batch_record.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr std::size_t kChunkBytes = 256 * 1024;

// How many bytes two texts share at the start, and then at the end of what is left.
std::size_t sharedHead(std::string_view a, std::string_view b) {
    // Capped at UINT16_MAX because head and tail are kept as 16-bit counts.
    const std::size_t most = std::min({a.size(), b.size(), std::size_t{UINT16_MAX}});
    std::size_t n = 0;
    while (n < most && a[n] == b[n]) ++n;
    return n;
}

// Run on the texts past the head, so head and tail never overlap: "/a/old.txt" to "/a/new.txt"
// gives head 3, tail 4 (".txt") and middle "new".
std::size_t sharedTail(std::string_view a, std::string_view b) {
    const std::size_t most = std::min({a.size(), b.size(), std::size_t{UINT16_MAX}});
    std::size_t n = 0;
    while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
}

}  // namespace

void BatchRecord::add(const FileRow& row, const ByteText& newPath, EntryId moved) {
    const std::string_view name = row.name.view();
    const std::string_view path = row.path.view();
    // kFlag is a bit or'd into the stored sizes, so longer texts could not be told apart from a
    // flag; such a row is left out and the record marked incomplete.
    if (name.size() >= kFlag || path.size() >= kFlag || newPath.size() >= kFlag) {
        complete_ = false;
        return;
    }
    const bool nameInPath =
        name.size() <= path.size() && path.substr(path.size() - name.size()) == name;
    const bool renamed = !newPath.empty();
    const std::string_view target = newPath.view();
    const std::size_t head = renamed ? sharedHead(path, target) : 0;
    const std::size_t tail = renamed ? sharedTail(path.substr(head), target.substr(head)) : 0;
    const std::string_view middle =
        renamed ? target.substr(head, target.size() - head - tail) : std::string_view();

    const std::size_t size = (nameInPath ? 0 : name.size()) + path.size() + middle.size();
    // An entry never spans two chunks: one that does not fit starts a new chunk, sized past 256
    // KiB when the entry itself is larger; next and previous depend on this.
    if (chunks_.empty() || chunks_.back().size() + size > chunks_.back().capacity()) {
        chunks_.emplace_back().reserve(std::max(kChunkBytes, size));
    }
    std::string& texts = chunks_.back();
    if (!nameInPath) texts += name;
    texts += path;
    texts += middle;
    sizes_.push_back({static_cast<uint32_t>(name.size()) | (nameInPath ? kFlag : 0),
                      static_cast<uint32_t>(path.size()) | (renamed ? kFlag : 0),
                      static_cast<uint32_t>(middle.size()), static_cast<uint16_t>(head),
                      static_cast<uint16_t>(tail)});
    if (renamed) {
        // A new run starts only when device or byLook changes; its from is the index of its first
        // inode.
        if (devices_.empty() || devices_.back().device != moved.device ||
            devices_.back().byLook != moved.byLook) {
            devices_.push_back({inodes_.size(), moved.device, moved.byLook});
        }
        inodes_.push_back(moved.inode);
        births_.push_back(moved.birth);
    }
}

void BatchRecord::settle() {
    if (!chunks_.empty()) chunks_.back().shrink_to_fit();
    chunks_.shrink_to_fit();
    sizes_.shrink_to_fit();
    inodes_.shrink_to_fit();
    births_.shrink_to_fit();
    devices_.shrink_to_fit();
}

void BatchRecord::clear() {
    // Swapping with empty vectors gives the memory back, which clear() on them would keep.
    std::vector<std::string>().swap(chunks_);
    std::vector<Sizes>().swap(sizes_);
    std::vector<uint64_t>().swap(inodes_);
    std::vector<uint64_t>().swap(births_);
    std::vector<DeviceRun>().swap(devices_);
    complete_ = true;
}

std::size_t BatchRecord::bytes() const {
    std::size_t total = sizeof(*this) + chunks_.capacity() * sizeof(std::string) +
                        sizes_.capacity() * sizeof(Sizes) + (inodes_.capacity() + births_.capacity()) * sizeof(uint64_t) +
                        devices_.capacity() * sizeof(devices_[0]);
    for (const std::string& chunk : chunks_) total += chunk.capacity();
    return total;
}

BatchRecord::Entry BatchRecord::entryAt(std::string_view all, std::size_t offset, const Sizes& s) {
    const bool nameInPath = (s.name & kFlag) != 0;
    const std::size_t nameSize = s.name & ~kFlag;
    const std::size_t pathSize = s.path & ~kFlag;
    Entry entry;
    if (!nameInPath) {
        entry.name = all.substr(offset, nameSize);
        offset += nameSize;
    }
    entry.path = all.substr(offset, pathSize);
    if (nameInPath) entry.name = entry.path.substr(pathSize - nameSize);
    entry.renamed = (s.path & kFlag) != 0;
    if (entry.renamed) {
        entry.newPath.reserve(std::size_t{s.head} + s.middle + s.tail);
        entry.newPath.append(entry.path.substr(0, s.head));
        entry.newPath.append(all.substr(offset + pathSize, s.middle));
        // The new path is rebuilt as the old path's head, the stored middle and the old path's
        // tail.
        entry.newPath.append(entry.path.substr(pathSize - s.tail));
    }
    return entry;
}

EntryId BatchRecord::movedEntry(std::size_t renamed) const {
    // The last run whose from is at most renamed holds it; with none, device and byLook stay at
    // EntryId's defaults.
    const auto run =
        std::upper_bound(devices_.begin(), devices_.end(), renamed,
                         [](std::size_t n, const DeviceRun& d) { return n < d.from; });
    EntryId id;
    if (run != devices_.begin()) {
        id.device = std::prev(run)->device;
        id.byLook = std::prev(run)->byLook;
    }
    id.inode = inodes_[renamed];
    id.birth = births_[renamed];
    return id;
}

BatchRecord::Cursor BatchRecord::pastLast() const {
    Cursor at;
    at.index_ = sizes_.size();
    at.chunk_ = chunks_.empty() ? 0 : chunks_.size() - 1;
    at.offset_ = chunkSize(at.chunk_);
    at.renamed_ = inodes_.size();
    return at;
}

BatchRecord::Entry BatchRecord::next(Cursor& at) const {
    const Sizes& s = sizes_[at.index_];
    const std::size_t size = stored(s);
    // Mirrors add: an entry that would run past the chunk's end was put at the start of the next
    // one.
    if (at.offset_ + size > chunkSize(at.chunk_)) {
        ++at.chunk_;
        at.offset_ = 0;
    }
    Entry entry = entryAt(chunkText(at.chunk_), at.offset_, s);
    if (entry.renamed) entry.moved = movedEntry(at.renamed_++);
    at.offset_ += size;
    ++at.index_;
    return entry;
}

BatchRecord::Entry BatchRecord::previous(Cursor& at) const {
    const Sizes& s = sizes_[--at.index_];
    const std::size_t size = stored(s);
    // Going back, an entry longer than the offset left lies at the end of the previous chunk.
    if (size > at.offset_) at.offset_ = chunkSize(--at.chunk_);
    at.offset_ -= size;
    Entry entry = entryAt(chunkText(at.chunk_), at.offset_, s);
    if (entry.renamed) entry.moved = movedEntry(--at.renamed_);
    return entry;
}
