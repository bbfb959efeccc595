#pragma once

#include <string>

// The user's own folders, for what no one else may read or steer (the history, the log's
// places): a real folder (not a link at its last name) of the user's that no one else can
// write, and private all the way up: every folder from "/" down to it is root's or the user's,
// and writable by no one else unless it is sticky (which keeps others to their own entries).
// Judged on the folders the kernel reaches, not on the path's text.

// The folder at an absolute path, open (O_PATH), when it is fit; else -1. With `make`, it and
// every missing folder above it are made first, each mode 0700 whatever the umask, but never
// in a folder that is not private all the way up; links above the last name are followed
// (they are the user's own setup), one at the last name is not.
int openPrivateFolder(const std::string& folder, bool make);

// The same for the folder `name` in the open folder `parent`.
int openPrivateFolderIn(int parent, const std::string& name, bool make);

// Whether the open folder is fit: the user's alone, and private all the way up.
bool isPrivateFolder(int folder);

// Whether the folder at an absolute path is fit, or could be made fit: the part of the path
// that exists is private all the way up, and the folder itself, if it exists, is fit.
bool couldBePrivateFolder(const std::string& folder);
