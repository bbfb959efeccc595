#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/rename_failure.h"
#include "engine/row_fate.h"

// The rows of one slice of a history entry, packed end to end into one value: a slice is
// written with one statement, and a row costs a few bytes beyond its paths. Each row: its index
// in the batch, flags, the reason it was kept (if so), its name unless it is the old path's last
// part, the old path, the new path as the old one's shared start and end around what differs,
// and the identity of the entry it moved. Numbers are LEB128 varints.
struct PackedRow {
    std::size_t index = 0;
    std::string_view name;  // empty with nameIsEnd: the old path's last part
    bool nameIsEnd = false;
    std::string_view oldPath;
    std::string newPath;  // empty when the rule made none
    RowFate fate;
    EntryId moved;  // for a moved row
};

// Appends a row; name is the listed name, separator the folder separator.
void packRow(std::string& out, std::size_t index, std::string_view name, std::string_view oldPath,
             std::string_view newPath, const RowFate& fate, const EntryId& moved, char separator);

// Reads the rows of a slice in order; false at the end or at bytes that are no row.
class PackedRows {
public:
    PackedRows(std::string_view data, char separator) : data_(data), separator_(separator) {}
    bool next(PackedRow& row);
    bool damaged() const { return damaged_; }

private:
    bool number(uint64_t& value);
    bool bytes(std::string_view& value);

    std::string_view data_;
    std::size_t at_ = 0;
    char separator_;
    bool damaged_ = false;
};
