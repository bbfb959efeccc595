/*
 * Works out where the rename log and the history may live for this process, from XDG_STATE_HOME,
 * HOME, XDG_RUNTIME_DIR and the password database. userStateFolder and ownLogFolders build
 * candidate paths. chooseStateFolder keeps the first candidate that couldBePrivateFolder accepts,
 * and processStateFolder computes that choice once per process. renameLogLocation lists the places
 * in the order they are tried: beside the program unless it runs from the install folder, then the
 * chosen state folder, then the own folders. logAtPath instead names one place from a given path.
 */
#include "platform/log_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/rename_log.h"
#include "platform/code_page.h"
#include "platform/private_folder.h"
#include "platform/program_folder.h"

namespace {

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// A lone "/" is kept so the root never becomes empty: "///" shrinks to "/", "/a//" to "/a".
std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// "<folder>/<name>", the folder as given without its trailing separators.
std::string below(const char* folder, const char* name) {
    std::string path = withoutTrailingSeparators(folder);
    // Example: below("/home/u/", "x") gives "/home/u/x", and below("/", "x") gives "/x" rather
    // than "//x".
    if (path != "/") path += '/';
    return path + name;
}

}  // namespace

std::string userStateFolder(const char* xdgStateHome, const char* home) {
    if (isAbsolute(xdgStateHome)) return below(xdgStateHome, "vantorel");
    if (isAbsolute(home)) return below(home, ".local/state/vantorel");
    return std::string();
}

std::vector<std::string> stateFolderCandidates(const char* xdgStateHome, const char* home) {
    std::vector<std::string> candidates;
    const std::string chosen = userStateFolder(xdgStateHome, home);
    if (!chosen.empty()) candidates.push_back(chosen);
    const std::string usual = userStateFolder(nullptr, home);
    // When XDG_STATE_HOME is unset or not absolute, chosen already is this home-based path, and
    // this check keeps it from being listed twice.
    if (!usual.empty() && usual != chosen) candidates.push_back(usual);
    return candidates;
}

StateFolderChoice chooseStateFolder(const std::vector<std::string>& candidates) {
    StateFolderChoice choice;
    for (const std::string& folder : candidates) {
        if (couldBePrivateFolder(folder)) {
            choice.folder = folder;
            break;
        }
        // Only the first rejected candidate is named in the note, even when several are refused.
        if (choice.note.empty()) {
            choice.note = "vantorel: the state folder " + folder +
                          " is not private (a folder on its way from / is someone else's or "
                          "open to others' writes)";
        }
    }
    // An empty note means the first candidate was taken, so nothing is reported.
    if (!choice.note.empty()) {
        choice.note += choice.folder.empty()
                           ? "; no history is kept, and the log goes to the program's own folders"
                           : "; the history and the log use " + choice.folder + " instead";
    }
    return choice;
}

const StateFolderChoice& processStateFolder() {
    // Initialised once, thread-safely, at the first call, so later changes to the environment are
    // not seen.
    static const StateFolderChoice choice = [] {
        const std::string home = homeFolder();
        return chooseStateFolder(stateFolderCandidates(std::getenv("XDG_STATE_HOME"),
                                                       home.empty() ? nullptr : home.c_str()));
    }();
    return choice;
}

std::vector<std::string> ownLogFolders(const char* home, const char* runtime) {
    std::vector<std::string> folders;
    if (isAbsolute(home)) folders.push_back(below(home, ".vantorel"));
    if (isAbsolute(runtime)) folders.push_back(below(runtime, "vantorel"));
    return folders;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return home;
    // Should getpwuid_r fail, for instance with an entry too long for this buffer, the empty text
    // is returned.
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
    const std::string name = gb18030ToUtf8(kRenameLogName).value;
    LogLocation places;
    if (!runsFromInstallFolder()) {
        const std::string folder = programFolder();
        // An empty program folder becomes "/", so the place's folder is never empty.
        places.push_back({LogPlaceKind::BesideProgram, folder.empty() ? "/" : folder, name});
    }
    const std::string home = homeFolder();
    const char* homeText = home.empty() ? nullptr : home.c_str();
    const std::string& state = processStateFolder().folder;
    if (!state.empty()) places.push_back({LogPlaceKind::StateFolder, state, name});
    for (std::string& own : ownLogFolders(homeText, std::getenv("XDG_RUNTIME_DIR"))) {
        places.push_back({LogPlaceKind::OwnFolder, std::move(own), name});
    }
    return places;
}

LogLocation logAtPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // Example: "log.txt" gives folder "." and name "log.txt"; "/log.txt" gives "/" and "log.txt";
    // "/var/a/log" gives "/var/a" and "log".
    if (slash == std::string::npos) return {{LogPlaceKind::BesideProgram, ".", path}};
    return {{LogPlaceKind::BesideProgram, slash == 0 ? "/" : path.substr(0, slash),
             path.substr(slash + 1)}};
}
