#pragma once

#include <string>
#include <vector>

// The places the rename log may lie, in the order they are tried: the records of a batch go to
// the first one that takes them. Beside the program, where the user looks for it; then the
// user's state folder, which an installed copy (shared by every user) uses in its stead; then,
// should that folder be someone else's or open to others, folders of the program's own, private,
// under the user's home and runtime folders.
enum class LogPlaceKind {
    // The program's folder: only while no one but the user can write it, since whoever can
    // write it can rename any file of the user's there to the log's name. Never made.
    BesideProgram,
    // The per-user state folder: a real folder of the user's that no one else can write; made,
    // mode 0700 with the folders above it, at the first record that goes there.
    StateFolder,
    // A folder the program makes for itself, mode 0700, in a folder of the user's own.
    OwnFolder,
};

struct LogPlace {
    LogPlaceKind kind;
    std::string folder;  // in the OS's bytes, without a trailing separator ("/" for the root)
    std::string name;    // the log's file name in it
    std::string path() const { return folder == "/" ? "/" + name : folder + "/" + name; }
};

using LogLocation = std::vector<LogPlace>;

// "<XDG_STATE_HOME>/vantorel", or "<home>/.local/state/vantorel" when XDG_STATE_HOME is unset,
// empty or not absolute; the empty text when home is not absolute either. Either may be null.
std::string userStateFolder(const char* xdgStateHome, const char* home);

// Where the history and the log's fallback live: the first of the candidates that is private
// all the way up from "/" (or could be made so), or empty when none is. `note` says, once, that
// the user's own choice (XDG_STATE_HOME) was passed over and why.
struct StateFolderChoice {
    std::string folder;
    std::string note;
};
// "<XDG_STATE_HOME>/vantorel", then "<home>/.local/state/vantorel" where that is another folder.
std::vector<std::string> stateFolderCandidates(const char* xdgStateHome, const char* home);
StateFolderChoice chooseStateFolder(const std::vector<std::string>& candidates);
// This process's choice, made at its first use from its environment and kept.
const StateFolderChoice& processStateFolder();

// The folders of the program's own: "<home>/.vantorel", then "<runtime>/vantorel" (the
// session's XDG_RUNTIME_DIR), each only where its parent is an absolute path.
std::vector<std::string> ownLogFolders(const char* home, const char* runtime);

// The user's home folder: $HOME when it is absolute, else the password database's entry; the
// empty text when neither knows one.
std::string homeFolder();

// The places of the rename log for this process: beside the program (not for an installed
// copy), the state folder, the program's own folders.
LogLocation renameLogLocation();

// One place: the log at this path and nowhere else.
LogLocation logAtPath(const std::string& path);
