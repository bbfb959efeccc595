#pragma once

#include <string>

// Where the rename log goes. A copy run from the folder it was installed into is shared by every
// user of the machine, and that folder is not theirs to write: its log goes to the user's state
// folder. Any other copy keeps its log beside itself, and uses the state folder only when its own
// folder cannot be written (a read-only medium), so that the records are not lost.
struct LogLocation {
    std::string besideProgram;  // the log's path beside the program; empty for an installed copy
    std::string userFolder;     // the per-user folder; empty when no home folder is known
};

// "<XDG_STATE_HOME>/vantorel", or "<home>/.local/state/vantorel" when XDG_STATE_HOME is unset,
// empty or not absolute; the empty text when home is not absolute either. Either may be null.
std::string userStateFolder(const char* xdgStateHome, const char* home);

// The user's home folder: $HOME when it is absolute, else the password database's entry; the
// empty text when neither knows one.
std::string homeFolder();

// The rename log's location for this process.
LogLocation renameLogLocation();
