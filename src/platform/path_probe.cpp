#include "platform/path_probe.h"

#include <sys/stat.h>

#include <string>

#include "platform/code_page.h"
#include "platform/path_separator.h"

bool FileSystemProbe::entryExists(const ByteText& path) {
    const Converted<std::string> osPath = gb18030ToUtf8(path);
    if (!osPath.exact || osPath.value.empty()) return false;
    struct stat info;
    return lstat(osPath.value.c_str(), &info) == 0;
}

bool FileSystemProbe::isFolder(const ByteText& path) {
    const Converted<std::string> osPath = gb18030ToUtf8(path);
    if (!osPath.exact || osPath.value.empty()) return false;
    struct stat info;
    return stat(osPath.value.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

char FileSystemProbe::folderSeparator() const {
    return kPathSeparator;
}
