#pragma once

#include <cstdint>

#include "engine/byte_text.h"

// What the list saw at a row's path when it took the row in: the batch renames the row only
// while the entry there is still that (a link put in a listed file's place is not moved, nor a
// file in a listed link's). Unknown for a row whose entry was not looked at: then only a folder
// is refused, since a list never holds one.
enum class ListedAs : uint8_t { Unknown, File, Link };

// Whether an entry that is a link (or not) is still what the row was listed as.
constexpr bool stillAsListed(ListedAs listed, bool link) {
    return listed == ListedAs::Unknown || (listed == ListedAs::Link) == link;
}

// One row of the work list: the bare file name (column 0) and its full path (column 1).
struct FileRow {
    ByteText name;
    ByteText path;
    ListedAs listed = ListedAs::Unknown;
};
