#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/rename_calls.h"

// The errno of a move that stopped because the entry at a name changed under it: what the
// program made or linked is no longer where it was, so it removes nothing.
constexpr int kEntryChanged = 116;  // ESTALE

// Moves the entry oldName in oldDir to newName in newDir and never replaces an existing entry.
// Where the file system refuses RENAME_NOREPLACE (EINVAL, ENOSYS), a file is linked to the new
// name and its old name removed; where it cannot be linked either, the new name is claimed
// with an empty file (an empty folder for a folder) that the entry is then moved onto.
// Returns 0, or the errno of the step that failed. `way`, when given, tells whether the entry
// was moved by one rename or the way round.
struct MoveHints {
    // The file system is known to refuse RENAME_NOREPLACE: it is not asked again.
    bool noReplaceRefused = false;
    // Whether its entries are known by their look, when the caller knows.
    std::optional<bool> byLook;
    // The old entry's type and mode, when the caller has just looked at it.
    std::optional<mode_t> oldMode;
};
enum class MoveWay : uint8_t { Rename, Around };
int moveNoReplace(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                  const char* newName, const MoveHints& hints = MoveHints(),
                  MoveWay* way = nullptr);

// Whether newName in newDir is the very entry oldName in oldDir, though newName itself is not
// in the folder's listing: the same file seen through a file system that ignores case.
bool sameEntryOtherCase(const RenameCalls& calls, int oldDir, const char* oldName, int newDir,
                        const char* newName);

// Renames an entry to a name that differs only in case on such a file system: through a free
// temporary name in the same folder, each step never replacing. When the second step fails,
// the entry gets its old name back, if it can. Returns 0 or the errno of the step that failed;
// `temporary` is the name used, empty when the first step failed, and `where` tells where the
// entry went from it.
enum class CaseOnlyEnd { OnToNew, BackToOld, StayedThere };
int moveCaseOnly(const RenameCalls& calls, int dir, const char* oldName, const char* newName,
                 std::string& temporary, CaseOnlyEnd& where);
