#pragma once

#include <string_view>

// Orders two texts of the program's code page as people read file names: runs of ASCII digits
// compare by their value ("IMG_2" before "IMG_10"), ASCII letters without regard to case, and
// every other character by its bytes. A byte of 0x80 or above begins a two-byte character,
// whose second byte is neither folded nor read as a digit. Gives <0, 0 or >0.
int naturalCompare(std::string_view a, std::string_view b);
