#pragma once

#include <string>

// The folder that holds the program file (from /proc/self/exe), in the OS's bytes, without a
// trailing separator: the empty text when the program lies in the root folder, "." (the
// current directory) when /proc cannot tell.
std::string programFolder();

// Makes the program's folder the current directory; false when it cannot.
bool enterProgramFolder();

// The current directory, in the OS's bytes; the empty text when it cannot be told (it was
// removed, or lies beyond the path length limit).
std::string currentFolder();

// Whether two paths name the same folder once links are resolved; false when either is missing.
bool isSameFolder(const std::string& one, const std::string& other);

// Whether the program runs from the folder it is installed into (the bindir it was built for).
bool runsFromInstallFolder();

// Makes the folder that a relative path typed by the user starts from the current directory:
// the program's own folder, or the user's home folder for an installed copy, which is shared by
// every user. False when it cannot; the current directory then stays as it was.
bool enterStartFolder();
