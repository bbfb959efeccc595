#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/path_facts.h"
#include "platform/code_page.h"
#include "platform/folder_names.h"
#include "platform/list_roots.h"
#include "platform/rename_file.h"

// The dry run's questions, answered by the real file system without changing it. The folder of
// the last entry asked stays open, so that rows in one folder cost one lookup of a name each; once
// many rows share it, its names are read once and each row costs no system call at all.
class FileSystemFacts : public PathFacts {
public:
    FileSystemFacts();
    ~FileSystemFacts() override;
    FileSystemFacts(const FileSystemFacts&) = delete;
    FileSystemFacts& operator=(const FileSystemFacts&) = delete;

    // The folders the list was gathered in, held; null: each row's own folder. Set once at the
    // start of each run, which asks everything anew: the folder kept open and the names read
    // for the last run may be stale, since a batch or another program may have changed them.
    void setRoots(const ListRoots* roots);

    bool exactPath(const ByteText& path) override;
    bool pathTooLong(const ByteText& path) override;
    FolderFacts folder(const ByteText& folder) override;
    bool rootMoved(const ByteText& oldPath, const ByteText& newPath) override;
    std::string foldCase(std::string_view name) override;
    std::string normalized(std::string_view name) override;
    std::string osName(std::string_view name) override;
    EntryFacts entry(const ByteText& path) override;
    bool routeThroughLink(const ByteText& oldPath, const ByteText& newPath) override;
    bool caseOnly(const ByteText& oldPath, const ByteText& newPath) override;
    char folderSeparator() const override;

private:
    // The path in the OS's bytes; the last few are kept, since each is asked about more than once.
    const Converted<std::string>& osPath(const ByteText& path);

    // The open folder (O_PATH) for the folder part of an OS path, or -1 when it cannot be opened.
    int openFolder(std::string_view folder);

    struct Conversion {
        ByteText path;
        Converted<std::string> os;
    };
    std::array<Conversion, 4> conversions_{};
    std::size_t nextConversion_ = 0;
    // What the renamer meets on the way between two folders: a link, a moved root, or nothing.
    RenameFailure route(const ByteText& oldPath, const ByteText& newPath);
    const HeldFolder* rootFor(const ByteText& path) const;

    FileRenamer renamer_;
    const ListRoots* roots_ = nullptr;
    // The last pair of folders asked about, and what the way between them meets.
    std::string routeOld_, routeNew_;
    bool routeKnown_ = false;
    RenameFailure route_ = RenameFailure::None;
    unsigned euid_;
    std::string openName_;
    int openFd_ = -1;
    // After a few rows in one folder, its names are read once and looked up in memory.
    FolderNames names_;
    bool namesRead_ = false;
    int rowsInFolder_ = 0;
};
