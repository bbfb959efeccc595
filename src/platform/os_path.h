#pragma once

#include <optional>
#include <string>

// An absolute path whose ".." steps the OS resolves: the folders up to its last name are
// resolved through their links (realpath), the last name is kept as given, so that a link
// at the end is listed as itself. A path without ".." steps is returned as it is. Nothing when
// the folders cannot be resolved: taken as text, a ".." would name another file.
std::optional<std::string> resolveDotDot(const std::string& path);

// A folder's path as the OS resolves it, through every link and step (realpath); nothing when
// it cannot be resolved.
std::optional<std::string> resolvedFolder(const std::string& folder);
