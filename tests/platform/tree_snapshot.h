#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform_fixture.h"

// Every entry below a folder with its bytes ("<dir>" for a folder, "<link to X>" for a link):
// what must not change when a rename fails, and what a rename must only move.
using Snapshot = std::map<std::string, std::string>;

inline void snapshot(const std::string& folder, const std::string& prefix, Snapshot& out) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string full = folder + "/" + name;
        struct stat info;
        lstat(full.c_str(), &info);
        if (S_ISLNK(info.st_mode)) {
            char target[4096];
            const ssize_t size = readlink(full.c_str(), target, sizeof target);
            out[prefix + name] = "<link to " + std::string(target, size > 0 ? size : 0) + ">";
        } else if (S_ISDIR(info.st_mode)) {
            out[prefix + name] = "<dir>";
            snapshot(full, prefix + name + "/", out);
        } else {
            out[prefix + name] = TempFolder::readFile(full).value_or("<unreadable>");
        }
    }
    closedir(dir);
}

inline Snapshot snapshot(const TempFolder& temp) {
    Snapshot out;
    snapshot(temp.root(), "", out);
    return out;
}

// The snapshot after a move: every key at or below `from` now lies at or below `to`.
inline Snapshot moved(const Snapshot& before, const std::string& from, const std::string& to) {
    Snapshot after;
    for (const auto& [key, contents] : before) {
        const bool below = key == from || key.rfind(from + "/", 0) == 0;
        after[below ? to + key.substr(from.size()) : key] = contents;
    }
    return after;
}

// A file system tree every case starts from.
inline void makeTree(const TempFolder& temp) {
    temp.file("a.txt", "contents of a");
    temp.file("b.txt", "contents of b");
    temp.folder("dir");
    temp.folder("other");
    temp.file("other/inside", "inside");
    temp.file("\xE6\x96\x87\xE4\xBB\xB6", "cjk");  // 文件
}
