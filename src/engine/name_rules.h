#pragma once

#include <cstdint>
#include <string_view>

#include "engine/rename_failure.h"

// How a folder's file system takes a new name. The file systems shared with Windows (FAT,
// exFAT, NTFS, SMB) follow Windows' rules whatever the Linux driver lets through: a name that
// Windows cannot use makes a file the other machine can neither open, rename nor delete.
struct NameRules {
    bool forbidsCharacters = false;  // : * ? " < > | \ and the control characters
    bool forbidsReserved = false;    // CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any extension
    bool forbidsTrailing = false;    // a name may not end in "." or " "
    enum class Unit : uint8_t { Bytes, Utf16 };
    Unit unit = Unit::Bytes;  // what the length limit counts
    uint32_t longest = 255;   // the longest name, in units
    bool normalizes = false;  // the NFC and NFD spellings of a name are one name

    bool windowsNames() const { return forbidsCharacters || forbidsReserved || forbidsTrailing; }
};

// The rules of Windows' own file systems: the three refusals, up to 255 UTF-16 units.
NameRules windowsNameRules(uint32_t longest = 255);

// Whether a new name (UTF-8, as the OS spells it) is one the rules take; if not, why, and for
// ForbiddenCharacter the first character refused.
struct NameVerdict {
    RenameFailure failure = RenameFailure::None;
    char32_t character = 0;
};
NameVerdict checkName(std::string_view osName, const NameRules& rules);

// A name's length in the rules' unit; an invalid UTF-8 byte counts as one unit.
uint32_t nameLength(std::string_view osName, NameRules::Unit unit);
