/*
 * Takes paths apart as plain text around a one-byte separator. folderOf and folderPart cut a path
 * after its last separator, and pathNames lists its non-empty names. pathBelow tells whether a
 * path lies under a folder. ruleMadeStep compares old and new paths name by name to refuse a new
 * path that gains a "." or ".." step, turns relative, or ends in a separator.
 */
#include "engine/path_text.h"

std::string_view folderOf(std::string_view path, char separator) {
    const std::size_t last = path.rfind(separator);
    // "/a/b.txt" gives "/a/", and "b.txt" gives the empty text.
    return last == std::string_view::npos ? std::string_view() : path.substr(0, last + 1);
}

ByteText folderPart(const ByteText& path, char separator) {
    return ByteText(folderOf(path.view(), separator));
}

std::vector<std::string_view> pathNames(std::string_view path, char separator) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    // The bound is <= so that the last name, with no separator after it, is taken. "a//b/" gives
    // "a" and "b", and an empty path gives no names.
    while (start <= path.size()) {
        std::size_t end = path.find(separator, start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

bool isDotName(std::string_view name) {
    return name == "." || name == "..";
}

bool pathBelow(std::string_view path, std::string_view folder, char separator,
               std::string_view* below) {
    while (folder.size() > 1 && folder.back() == separator) folder.remove_suffix(1);
    if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder)) {
        return false;
    }
    const bool atRoot = folder.size() == 1 && folder[0] == separator;
    // Without this test "/fa" would count as below "/f". "/f/a/b" under "/f/", trimmed to "/f",
    // gives "a/b".
    if (!atRoot && path[folder.size()] != separator) return false;
    if (below) *below = path.substr(folder.size() + (atRoot ? 0 : 1));
    return true;
}

namespace {

// Whether the path holds a "." or ".." name anywhere; most paths hold no "." after a separator.
bool holdsDotName(std::string_view path, char separator) {
    for (std::size_t at = 0; at < path.size(); ++at) {
        // Only a dot at the start or right after a separator can begin a dot name, so "a/.x" is
        // passed over while "a/../b" returns true.
        if (path[at] != '.' || (at > 0 && path[at - 1] != separator)) continue;
        std::size_t end = at + 1;
        if (end < path.size() && path[end] == '.') ++end;
        if (end == path.size() || path[end] == separator) return true;
    }
    return false;
}

}  // namespace

RenameFailure ruleMadeStep(std::string_view oldPath, std::string_view newPath, char separator) {
    const bool oldAbsolute = !oldPath.empty() && oldPath[0] == separator;
    const bool newAbsolute = !newPath.empty() && newPath[0] == separator;
    // Taken from the current folder instead of the old path's: nowhere the user chose.
    if (oldAbsolute && !newAbsolute) return RenameFailure::InvalidName;
    // A new path ending in a separator names a folder, which a listed file never becomes.
    if (!newPath.empty() && newPath.back() == separator) return RenameFailure::InvalidName;
    if (!holdsDotName(newPath, separator)) return RenameFailure::None;
    const std::vector<std::string_view> oldNames = pathNames(oldPath, separator);
    const std::vector<std::string_view> newNames = pathNames(newPath, separator);
    for (std::size_t i = 0; i < newNames.size(); ++i) {
        if (!isDotName(newNames[i])) continue;
        // A dot name matching the old path's name at the same index is allowed. Old "a/../b" with
        // new "a/../c" passes, and old "a/b" with new "../b" fails.
        if (i >= oldNames.size() || oldNames[i] != newNames[i]) {
            return RenameFailure::RuleMadeDotPart;
        }
    }
    return RenameFailure::None;
}
