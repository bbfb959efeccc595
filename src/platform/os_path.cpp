#include "platform/os_path.h"

#include <climits>
#include <cstdlib>

namespace {

bool hasDotDotStep(const std::string& path) {
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        if (path.compare(at, end - at, "..") == 0) return true;
        at = end + 1;
    }
    return false;
}

std::optional<std::string> realFolder(const std::string& folder) {
    char* resolved = realpath(folder.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string text(resolved);
    std::free(resolved);
    return text;
}

}  // namespace

std::optional<std::string> resolveDotDot(const std::string& path) {
    if (!hasDotDotStep(path)) return path;
    const std::size_t slash = path.rfind('/');
    const std::string last = path.substr(slash + 1);
    // A path ending in ".." (or ".") names a folder: all of it is resolved.
    if (last == ".." || last == ".") return realFolder(path);
    const std::optional<std::string> folder = realFolder(slash == 0 ? "/" : path.substr(0, slash));
    if (!folder) return std::nullopt;
    return (*folder == "/" ? std::string() : *folder) + "/" + last;
}
