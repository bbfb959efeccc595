#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One entry of a folder listing: its name as the OS gives it (UTF-8 bytes, no folder part).
struct FolderEntry {
    std::string_view name;
    bool directory;  // the entry, or for a link what the link points to, is a folder
    bool symlink;
};

// The folders a depth-first walk stands in, from the folder it started at down to the one it
// reads now. Every step down opens a name in its parent's descriptor without following a
// link, so a folder that is swapped for a link after its parent was read is never entered.
// Only a bounded number of descriptors stay open however deep the walk goes: the shallowest
// levels and the deepest ones; a level between them is opened again, step by step from the
// nearest open one, when the walk comes back up to it, and only if it is still the same folder.
class FolderChain {
public:
    FolderChain() = default;
    ~FolderChain();
    FolderChain(const FolderChain&) = delete;
    FolderChain& operator=(const FolderChain&) = delete;

    // Starts at the folder the user named; a link there is followed, as the user meant it.
    // False when it cannot be opened as a folder.
    bool openTop(const std::string& osPath);
    // Steps into the folder `name` of the current one. False, staying where it was, when the
    // entry is no longer a folder (a link included) or cannot be opened.
    bool enter(std::string_view name);
    // Steps back to the parent of the current folder.
    void leave();
    std::size_t depth() const { return levels_.empty() ? 0 : levels_.size() - 1; }
    std::size_t openDescriptors() const;

    // Reads the current folder's entries in the order the file system gives them; a read
    // error ends the listing early. The entries stay valid until the next call.
    const std::vector<FolderEntry>& list();

    // For tests: called with the name just before enter() opens it.
    std::function<void(std::string_view name)> beforeEnter;

    static constexpr std::size_t kKeptAtTop = 16;
    static constexpr std::size_t kKeptAtBottom = 32;

private:
    struct Level {
        std::string name;
        int fd = -1;
        bool read = false;  // the descriptor's position is past the start
        dev_t device = 0;   // taken when the descriptor is closed, to know the folder again
        ino_t inode = 0;
    };
    int currentFd();
    void closeBetween();
    static void closeLevel(Level& level);

    std::vector<Level> levels_;
    std::vector<char> buffer_;
    std::string names_;
    std::vector<FolderEntry> entries_;
    struct Placed {
        std::size_t offset;
        std::size_t length;
        bool directory;
        bool symlink;
    };
    std::vector<Placed> placed_;
};
