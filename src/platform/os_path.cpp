/*
 * Resolves a path through realpath only when it holds a ".." step, and keeps its last name as text
 * so that a link there stays itself.
 */
#include "platform/os_path.h"

#include <climits>
#include <cstdlib>

#include "engine/path_text.h"
#include "platform/path_separator.h"

namespace {

bool hasDotDotStep(const std::string& path) {
    for (const std::string_view name : pathNames(path, kPathSeparator)) {
        if (name == "..") return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> resolvedFolder(const std::string& folder) {
    char* resolved = realpath(folder.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string text(resolved);
    std::free(resolved);
    return text;
}

std::optional<std::string> resolveDotDot(const std::string& path) {
    if (!hasDotDotStep(path)) return path;
    const std::size_t slash = path.rfind('/');
    const std::string last = path.substr(slash + 1);
    // A path ending in ".." (or ".") names a folder: all of it is resolved.
    if (last == ".." || last == ".") return resolvedFolder(path);
    // For "/a/../b" the folder "/a/.." resolves to "/"; a slash at index 0 means the folder is the
    // root itself.
    const std::optional<std::string> folder = resolvedFolder(slash == 0 ? "/" : path.substr(0, slash));
    if (!folder) return std::nullopt;
    // The root gives an empty prefix, so the result is "/b", not "//b".
    return (*folder == "/" ? std::string() : *folder) + "/" + last;
}
