#pragma once

#include <string>
#include <string_view>

// Whether the folder open at dirFd takes the NFC and NFD spellings of a name as one name (a
// case-folding ext4 or f2fs folder, many network file systems): one of its names that the two
// spellings tell apart, looked up in the other spelling, finds the same entry. False when none
// of the first names read has two spellings, as then none of them can meet another.
bool normalizesNames(int dirFd);

// A name (UTF-8) in its NFC spelling.
std::string nfcName(std::string_view osName);
