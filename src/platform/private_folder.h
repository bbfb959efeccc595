#pragma once

#include <string>

// The user's own folders, for what no one else may read or steer (the history, the log's
// fallback places): a real folder (not a link at its last name) of the user's that no one else
// can write.

// The folder at an absolute path, open (O_PATH), when it is fit; else -1. With `make`, it and
// every missing folder above it are made first, each mode 0700 whatever the umask; links above
// the last name are followed (they are the user's own setup), one at the last name is not.
int openPrivateFolder(const std::string& folder, bool make);

// The same for the folder `name` in the open folder `parent`.
int openPrivateFolderIn(int parent, const std::string& name, bool make);
