#pragma once

#include "engine/name_rules.h"

// The name rules of the folder open at dirFd, save normalisation (see normalization_probe.h).
// Told by its file system's type: statfs, and for a FUSE mount, which does not say, the mount
// table's type and the device's own signature (udev's record of it, or its first sector).
// Where none tells, the length's unit is probed by looking up names that no folder holds:
// nothing is made or changed. Its callers keep the answer for the folder: a mount's number is
// used again once it is gone, so no answer outlives the folder it was found for.
NameRules fileSystemNameRules(int dirFd);

// What a file system's type name says of its names, for a mount table's or a device's type
// ("vfat", "exfat", "ntfs3", "fuse.ntfs-3g", "cifs", ...): Windows' rules, or nothing known.
bool windowsFileSystemType(const char* type);
