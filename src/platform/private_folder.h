#pragma once

#include <string>

// The user's own state folder, for what no one else may read or steer: a real folder (not a
// link) of the user's that no one else can write.

// Makes the folder and every missing folder above it, each mode 0700; true when the folder is
// there afterwards.
bool makePrivateFolder(const std::string& folder);

// The folder, open (O_PATH), when it is fit: the user's, no link, writable by no one else; else -1.
int openPrivateFolder(const std::string& folder);
