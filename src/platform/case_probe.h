#pragma once

#include <string>
#include <string_view>

// Whether the folder open at dirFd compares names as one whatever their case (exFAT, FAT, a
// case-folding ext4 folder, many network and FUSE file systems): a name of it, its case
// flipped, finds the same entry. Told from one name with an ASCII letter (the folder's own
// name in its parent, else one of its entries); false when it holds none, as then no two of its
// names can meet.
bool foldsCase(int dirFd);

// A name as a folder that ignores case compares it: case folded (Unicode letters included).
std::string foldedName(std::string_view osName);
