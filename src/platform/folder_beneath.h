#pragma once

#include <string>
#include <vector>

#include "platform/rename_calls.h"

// A folder opened (O_PATH) below a base folder without following any link on the way.
struct OpenedFolder {
    int fd = -1;
    int error = 0;             // errno when fd < 0
    bool throughLink = false;  // a folder on the way is a symbolic link
};

// Opens the folders `below` (names, in order) from baseFd: openat2 with RESOLVE_NO_SYMLINKS
// where the kernel has it, else one O_NOFOLLOW openat per name. With no names, a copy of
// baseFd. noOpenat2 is set when openat2 proves missing, so that its owner walks from then on.
OpenedFolder openFolderBeneath(const RenameCalls& calls, int baseFd,
                               const std::vector<std::string>& below, bool& noOpenat2);
