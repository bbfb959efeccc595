#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

#include "engine/rename_failure.h"
#include "platform/rename_calls.h"

// "The same file", told one way for the renamer, the dry run, the case-only rename and Ctrl+Z.

// Whether the file system of the open folder knows its entries by their look rather than by
// their inode numbers: FUSE, which may give an entry a new number after a rename, or each
// spelling of a name a node of its own.
bool knownByLook(const RenameCalls& calls, int dirFd);

// What identifies an entry, from its statx. An entry known by its look is known by its mode,
// owner, size, modification time and, withNumber, the number the mount gives it, else its
// change time. Where the change time is only the modification time (exFAT, SFTP, cloud drives),
// a copy made with its times (cp -p) looks the same: the number tells the two apart where it
// lasts through a rename (exFAT-FUSE, sshfs), and a rename leaves such a look as it was. It is
// left out where two names are compared: exFAT-FUSE numbers each spelling of a name, and a FUSE
// hard link, on its own.
EntryId identityOf(const struct statx& info, bool byLook, bool withNumber = false);

// The entry `name` in the open folder, its last name not followed.
struct EntryInfo {
    EntryId id;
    mode_t mode = 0;
    uint64_t size = 0;
};
std::optional<EntryInfo> entryInfo(const RenameCalls& calls, int dirFd, const char* name,
                                   bool byLook);
