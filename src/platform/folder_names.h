#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

// The names in one folder, read once (getdents64), for exact lookups: many rows of a list in one
// folder cost one read of it instead of a lookup each. Only a folder whose file system compares
// names byte for byte is read, since a lookup there and a search of its names agree.
class FolderNames {
public:
    // Reads the folder open at dirFd (any fd of it, O_PATH included); false, and nothing kept,
    // where its file system folds case, it is sticky, or it holds more than maxNames names.
    bool read(int dirFd, std::size_t maxNames);
    bool contains(std::string_view name) const { return names_.count(name) != 0; }
    // What the listing says the entry is: a folder, a symbolic link, anything else (File), or
    // (where the file system does not tell) unknown.
    enum class Kind : char { Missing, File, Folder, Link, Unknown };
    Kind kind(std::string_view name) const;
    void clear();
    std::size_t bytes() const;

private:
    // Each name, its NUL, and one byte of its Kind.
    std::string bytes_;
    std::unordered_set<std::string_view> names_;
};
