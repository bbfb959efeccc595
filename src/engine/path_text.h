#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/byte_text.h"
#include "engine/rename_failure.h"

// The one vocabulary of paths as texts: the dry run, the batch and its undo take paths apart
// only through these. A path is taken apart, never settled: a "." or ".." is a name like any
// other here, and only the OS, opening the folders the user chose, gives a path its meaning.

// The path up to and including its last separator; empty for a bare name.
std::string_view folderOf(std::string_view path, char separator);
ByteText folderPart(const ByteText& path, char separator);

// The names a path passes, in order, without the empty ones that repeated separators make.
std::vector<std::string_view> pathNames(std::string_view path, char separator);

// Whether a name is "." or "..": a step, not an entry.
bool isDotName(std::string_view name);

// The part of path below folder when path lies below it ("a/b" of "/f/a/b" below "/f"); the
// whole path's absence (nullopt-like: false) when it does not. A folder of "/" holds every
// absolute path.
bool pathBelow(std::string_view path, std::string_view folder, char separator,
               std::string_view* below);

// Why a rule's new path cannot be renamed to, whatever the disk holds: a "." or ".." name that
// the old path does not have at that place (the rule made a step that would climb out of the
// folder the user chose), a relative path made of an absolute one, or a new path ending in a
// separator (InvalidName both). None otherwise. The dry
// run and the batch both ask this before anything else, so that the two never differ.
RenameFailure ruleMadeStep(std::string_view oldPath, std::string_view newPath, char separator);
