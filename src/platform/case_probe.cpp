/*
 * Tells whether a folder ignores case by looking up one name and its case-flipped spelling and
 * comparing the identities they find. foldsCase takes that name from the folder's own listing or,
 * for a folder with no lettered entry, from its own entry in the parent, found by inode.
 * foldedName applies Qt's Unicode case folding to a UTF-8 name, for comparing names as such a
 * folder does.
 */
#include "platform/case_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <optional>
#include <vector>

#include "platform/entry_identity.h"
#include "platform/folder_read.h"

namespace {

// The name with each ASCII letter's case flipped; the empty text when it has no letter.
std::string flipped(std::string_view name) {
    std::string flip(name);
    bool letter = false;
    for (char& c : flip) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
            letter = true;
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
            letter = true;
        }
    }
    // The empty result means "no letter", e.g. "a1" gives "A1" but "123" gives "".
    return letter ? flip : std::string();
}

// Whether name and its flipped spelling find one entry in the folder.
bool oneEntry(const RenameCalls& calls, int dirFd, std::string_view name, bool byLook) {
    const std::string flip = flipped(name);
    if (flip.empty()) return false;
    const std::string own(name);
    const std::optional<EntryInfo> a = entryInfo(calls, dirFd, own.c_str(), byLook);
    // The flipped spelling is looked up only when the name itself is found; equal identities mean
    // both spellings reach one entry.
    const std::optional<EntryInfo> b = a ? entryInfo(calls, dirFd, flip.c_str(), byLook)
                                         : std::nullopt;
    return b && a->id == b->id;
}

}  // namespace

bool foldsCase(int dirFd) {
    const RenameCalls& calls = systemRenameCalls();
    const bool byLook = knownByLook(calls, dirFd);
    // A separate descriptor opened for reading lists the folder, leaving dirFd as it was.
    const int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return false;
    std::optional<bool> answer;
    std::vector<char> buffer(8 * 1024);
    readFolder(listFd, buffer, [&](const struct dirent64& entry) {
        const std::string_view name(entry.d_name);
        // Returning true moves on to the next entry; the first entry with a letter decides, then
        // reading stops.
        if (name == "." || name == ".." || flipped(name).empty()) return true;
        answer = oneEntry(calls, listFd, name, byLook);
        return false;
    });
    close(listFd);
    if (answer) return *answer;
    // An empty folder: its own name in its parent tells, where it has a letter.
    const int parent = openat(dirFd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return false;
    bool folds = false;
    struct stat own;
    std::vector<char> list(8 * 1024);
    const int parentList = openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentList >= 0 && fstat(dirFd, &own) == 0) {
        readFolder(parentList, list, [&](const struct dirent64& entry) {
            // The folder's own entry in its parent is the one whose inode matches dirFd's.
            if (entry.d_ino != own.st_ino) return true;
            folds = oneEntry(calls, parentList, entry.d_name, byLook);
            return false;
        });
        close(parentList);
    }
    close(parent);
    return folds;
}

std::string foldedName(std::string_view osName) {
    return QString::fromUtf8(osName.data(), static_cast<qsizetype>(osName.size()))
        .toCaseFolded()
        .toStdString();
}
