#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/rename_failure.h"
#include "engine/rename_preview.h"

// A file system in memory for the batch, its undo and the preview: entries by path (folders
// without a trailing "/"), a no-replace rename, and the probe the preview uses.
class FakeFileSystem : public PathProbe {
public:
    std::set<std::string> entries;
    // Each entry's inode (device 1): a new entry gets a new one, a rename keeps it.
    std::map<std::string, uint64_t> inodes;
    uint64_t lastInode = 0;
    std::set<std::string> folders;
    // Renames to these new paths are refused with the given reason, as the OS might.
    std::map<std::string, RenameResult> refusals;
    int probes = 0;
    // The rules of every folder's file system.
    NameRules nameRules;

    static std::string parent(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    void addFolder(const std::string& path) {
        if (path.empty()) return;
        if (entries.insert(path).second) inodes[path] = ++lastInode;
        folders.insert(path);
        addFolder(parent(path));
    }
    void addFile(const std::string& path) {
        if (entries.insert(path).second) inodes[path] = ++lastInode;
        addFolder(parent(path));
    }
    bool has(std::string path) const {
        while (!path.empty() && path.back() == '/') path.pop_back();
        return path.empty() || entries.count(path) != 0;
    }

    NameVerdict newNameVerdict(const ByteText& path) override {
        const std::string_view text = path.view();
        const std::size_t slash = text.rfind('/');
        return checkName(slash == std::string_view::npos ? text : text.substr(slash + 1),
                         nameRules);
    }

    RenameResult rename(const std::string& from, const std::string& to) {
        if (const auto refused = refusals.find(to); refused != refusals.end()) {
            return refused->second;
        }
        const auto refused = [](RenameFailure failure, const char* text) {
            RenameResult result;
            result.failure = failure;
            result.osText = text;
            return result;
        };
        if (!has(from)) return refused(RenameFailure::Other, "No such file or directory");
        if (has(to)) return refused(RenameFailure::TargetExists, "");
        if (!has(parent(to))) return refused(RenameFailure::FolderMissing, "");
        entries.erase(from);
        entries.insert(to);
        inodes[to] = inodes[from];
        inodes.erase(from);
        RenameResult result;
        result.moved = {1, inodes[to]};
        return result;
    }
    // Takes an entry away, as a user might behind the program's back.
    void remove(const std::string& path) {
        entries.erase(path);
        inodes.erase(path);
    }
    std::optional<EntryId> entryAt(const std::string& path) const {
        const auto found = inodes.find(path);
        if (found == inodes.end()) return std::nullopt;
        return EntryId{1, found->second};
    }

    bool entryExists(const ByteText& path) override {
        ++probes;
        return has(path.bytes());
    }
    bool isFolder(const ByteText& path) override { return folders.count(path.bytes()) != 0; }
    char folderSeparator() const override { return '/'; }
};
