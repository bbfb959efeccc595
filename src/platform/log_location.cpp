#include "platform/log_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/rename_log.h"
#include "platform/code_page.h"
#include "platform/program_folder.h"

namespace {

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string userStateFolder(const char* xdgStateHome, const char* home) {
    std::string state;
    if (isAbsolute(xdgStateHome)) {
        state = withoutTrailingSeparators(xdgStateHome);
    } else if (isAbsolute(home)) {
        state = withoutTrailingSeparators(home);
        if (state != "/") state += '/';
        state += ".local/state";
    } else {
        return std::string();
    }
    if (state != "/") state += '/';
    return state + "vantorel";
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return home;
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        isAbsolute(found->pw_dir)) {
        return found->pw_dir;
    }
    return std::string();
}

LogLocation renameLogLocation() {
    LogLocation location;
    const std::string home = homeFolder();
    location.userFolder =
        userStateFolder(std::getenv("XDG_STATE_HOME"), home.empty() ? nullptr : home.c_str());
    if (!runsFromInstallFolder()) {
        location.besideProgram = programFolder() + "/" + gb18030ToUtf8(kRenameLogName).value;
    }
    return location;
}
