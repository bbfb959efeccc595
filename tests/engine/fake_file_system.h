#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/rename_failure.h"
#include "engine/rename_preview.h"

// A file system in memory for the batch, its undo and the preview: entries by path (folders
// without a trailing "/"), a no-replace rename, and the probe the preview uses.
class FakeFileSystem : public PathProbe {
public:
    std::set<std::string> entries;
    std::set<std::string> folders;
    // Renames to these new paths are refused with the given reason, as the OS might.
    std::map<std::string, RenameResult> refusals;
    int probes = 0;

    static std::string parent(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    void addFolder(const std::string& path) {
        if (path.empty()) return;
        entries.insert(path);
        folders.insert(path);
        addFolder(parent(path));
    }
    void addFile(const std::string& path) {
        entries.insert(path);
        addFolder(parent(path));
    }
    bool has(std::string path) const {
        while (!path.empty() && path.back() == '/') path.pop_back();
        return path.empty() || entries.count(path) != 0;
    }

    RenameResult rename(const std::string& from, const std::string& to) {
        if (const auto refused = refusals.find(to); refused != refusals.end()) {
            return refused->second;
        }
        if (!has(from)) return {RenameFailure::Other, "No such file or directory"};
        if (has(to)) return {RenameFailure::TargetExists, ""};
        if (!has(parent(to))) return {RenameFailure::FolderMissing, ""};
        entries.erase(from);
        entries.insert(to);
        return RenameResult();
    }

    bool entryExists(const ByteText& path) override {
        ++probes;
        return has(path.bytes());
    }
    bool isFolder(const ByteText& path) override { return folders.count(path.bytes()) != 0; }
    char folderSeparator() const override { return '/'; }
};
