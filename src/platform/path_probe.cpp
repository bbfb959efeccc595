/*
 * Answers the rename preview's questions about paths. Each method turns the program's GB18030 path
 * into the OS's UTF-8 and asks the kernel once. A path that does not convert exactly, or converts
 * to nothing, gets false or an empty verdict.
 */
#include "platform/path_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/path_text.h"
#include "platform/code_page.h"
#include "platform/file_system_names.h"
#include "platform/path_separator.h"

bool FileSystemProbe::entryExists(const ByteText& path) {
    const Converted<std::string> osPath = gb18030ToUtf8(path);
    if (!osPath.exact || osPath.value.empty()) return false;
    struct stat info;
    // lstat counts a link as present even when it points nowhere.
    return lstat(osPath.value.c_str(), &info) == 0;
}

bool FileSystemProbe::isFolder(const ByteText& path) {
    const Converted<std::string> osPath = gb18030ToUtf8(path);
    if (!osPath.exact || osPath.value.empty()) return false;
    struct stat info;
    // stat follows links, so a link to a folder counts as a folder.
    return stat(osPath.value.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

NameVerdict FileSystemProbe::newNameVerdict(const ByteText& path) {
    const Converted<std::string> osPath = gb18030ToUtf8(path);
    if (!osPath.exact || osPath.value.empty()) return NameVerdict();
    const std::string_view folder = folderOf(osPath.value, kPathSeparator);
    // The folder text keeps its trailing separator, and "." is appended to open the folder itself:
    // "/a/b/" becomes "/a/b/.".
    const std::string open = folder.empty() ? std::string(".") : std::string(folder) + ".";
    const int fd = ::open(open.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // A missing folder is the rest of the preview's to tell.
    if (fd < 0) return NameVerdict();
    const NameRules rules = fileSystemNameRules(fd);
    close(fd);
    // Only the last name is checked, against the rules of the file system that holds its folder.
    return checkName(std::string_view(osPath.value).substr(folder.size()), rules);
}

char FileSystemProbe::folderSeparator() const {
    return kPathSeparator;
}
