#pragma once

#include <string>

// SQLite reaches its files by path. A path through "/proc/self/fd/N" reaches them beneath a
// folder the program holds open, whatever happens to the folder's path; but SQLite's own VFS
// resolves links in the path it is given first, which would turn that path back into text.

// "/proc/self/fd/N" for an open folder.
std::string heldFolderPath(int folder);

// The name of a VFS that is SQLite's own but takes an absolute path as it is given, its "-wal"
// and "-shm" names made from that same path. Registered at the first call.
const char* heldFolderVfs();
