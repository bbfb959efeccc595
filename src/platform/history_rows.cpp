/*
 * Packs the rows of a history slice into one byte string and reads them back. packRow writes each
 * part in a fixed order, skipping optional parts by flag bits; PackedRows::next reads the same
 * parts in the same order and tests the same bits, so the two must change together. The reader
 * returns views into the packed data, except the new path, which it rebuilds from the old one.
 */
#include "platform/history_rows.h"

#include <algorithm>

namespace {

// Each bit marks an optional part of the row; the reader tests these same bits.
enum Flags : uint8_t {
    kNameStored = 1,
    kHasNew = 2,
    kMoved = 4,
    kByLook = 8,
};

// LEB128: seven bits at a time, lowest first, the high bit meaning more follow; 300 is written as
// 0xAC 0x02.
void putNumber(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>(static_cast<uint8_t>(value) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

void putBytes(std::string& out, std::string_view bytes) {
    putNumber(out, bytes.size());
    out += bytes;
}

}  // namespace

void packRow(std::string& out, std::size_t index, std::string_view name, std::string_view oldPath,
             std::string_view newPath, const RowFate& fate, const EntryId& moved, char separator) {
    // For name "x.txt" and old path "d/x.txt", the byte before the suffix is the separator and the
    // suffix matches, so the name is not stored; an empty name, or one as long as the path, is
    // always stored.
    const bool nameIsEnd = !name.empty() && name.size() < oldPath.size() &&
                           oldPath[oldPath.size() - name.size() - 1] == separator &&
                           oldPath.substr(oldPath.size() - name.size()) == name;
    uint8_t flags = 0;
    if (!nameIsEnd) flags |= kNameStored;
    if (!newPath.empty()) flags |= kHasNew;
    if (fate.moved()) flags |= kMoved;
    if (fate.moved() && moved.byLook) flags |= kByLook;
    putNumber(out, index);
    out += static_cast<char>(flags);
    // A row that did not move keeps its kept reason and failure as one byte each.
    if (!fate.moved()) {
        out += static_cast<char>(fate.kept);
        out += static_cast<char>(fate.failure);
    }
    if (!nameIsEnd) putBytes(out, name);
    putBytes(out, oldPath);
    if (!newPath.empty()) {
        // For "d/a.txt" renamed to "d/b.txt", head is 2 and tail is 4, so only "b" is stored; tail
        // stops at most - head so the two never overlap in the shorter path.
        const std::size_t most = std::min(oldPath.size(), newPath.size());
        std::size_t head = 0;
        while (head < most && oldPath[head] == newPath[head]) ++head;
        std::size_t tail = 0;
        while (tail < most - head &&
               oldPath[oldPath.size() - 1 - tail] == newPath[newPath.size() - 1 - tail]) {
            ++tail;
        }
        putNumber(out, head);
        putNumber(out, tail);
        putBytes(out, newPath.substr(head, newPath.size() - head - tail));
    }
    if (fate.moved()) {
        putNumber(out, moved.device);
        putNumber(out, moved.inode);
        putNumber(out, moved.birth);
    }
}

bool PackedRows::number(uint64_t& value) {
    value = 0;
    // At most ten bytes are read; a tenth byte with its high bit set, or the end of the data,
    // gives false.
    for (int shift = 0; shift < 64; shift += 7) {
        if (at_ >= data_.size()) return false;
        const auto byte = static_cast<uint8_t>(data_[at_++]);
        value |= uint64_t{byte & 0x7Fu} << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

bool PackedRows::bytes(std::string_view& value) {
    uint64_t size = 0;
    // The size is checked against the bytes left, so the view never runs past the data.
    if (!number(size) || size > data_.size() - at_) return false;
    value = data_.substr(at_, size);
    at_ += size;
    return true;
}

bool PackedRows::next(PackedRow& row) {
    if (at_ >= data_.size()) return false;
    row = PackedRow();
    uint64_t index = 0;
    // Set before reading and cleared only after a whole row, so a false return at the clean end
    // leaves damaged() false while one partway through a row leaves it true.
    damaged_ = true;
    if (!number(index) || at_ >= data_.size()) return false;
    row.index = index;
    const auto flags = static_cast<uint8_t>(data_[at_++]);
    if (!(flags & kMoved)) {
        if (at_ + 2 > data_.size()) return false;
        row.fate.kept = static_cast<KeptReason>(data_[at_++]);
        row.fate.failure = static_cast<RenameFailure>(data_[at_++]);
    }
    if ((flags & kNameStored) && !bytes(row.name)) return false;
    if (!bytes(row.oldPath)) return false;
    row.nameIsEnd = !(flags & kNameStored);
    if (row.nameIsEnd) {
        // Without a separator the whole old path is the name.
        const std::size_t slash = row.oldPath.rfind(separator_);
        row.name = slash == std::string_view::npos ? row.oldPath : row.oldPath.substr(slash + 1);
    }
    if (flags & kHasNew) {
        uint64_t head = 0, tail = 0;
        std::string_view middle;
        // head + tail must fit within the old path, since both are cut from it.
        if (!number(head) || !number(tail) || !bytes(middle) || head + tail > row.oldPath.size()) {
            return false;
        }
        row.newPath.reserve(head + middle.size() + tail);
        row.newPath.append(row.oldPath.substr(0, head));
        row.newPath.append(middle);
        row.newPath.append(row.oldPath.substr(row.oldPath.size() - tail));
    }
    if (flags & kMoved) {
        if (!number(row.moved.device) || !number(row.moved.inode) || !number(row.moved.birth)) {
            return false;
        }
        row.moved.byLook = (flags & kByLook) != 0;
    }
    damaged_ = false;
    return true;
}
