#include "filelist/scan_walk.h"

#include <limits.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/folder_chain.h"
#include "platform/path_separator.h"

namespace {

// The subfolders of one folder: each name as the OS gives it and in the program's code page.
class Subfolders {
public:
    void clear() {
        bytes_.clear();
        names_.clear();
    }
    // A name that does not convert exactly is left out, and so is everything below it.
    void add(std::string_view osName) {
        const std::size_t start = bytes_.size();
        bytes_.append(osName);
        if (!appendUtf8AsGb18030(osName, bytes_)) {
            bytes_.resize(start);
            return;
        }
        names_.push_back({start, osName.size(), bytes_.size() - start - osName.size()});
    }
    std::size_t size() const { return names_.size(); }
    std::string_view osName(std::size_t i) const {
        return std::string_view(bytes_).substr(names_[i].start, names_[i].osLength);
    }
    std::string_view name(std::size_t i) const {
        return std::string_view(bytes_).substr(names_[i].start + names_[i].osLength,
                                               names_[i].length);
    }

private:
    struct Name {
        std::size_t start;
        std::size_t osLength;
        std::size_t length;
    };
    std::string bytes_;
    std::vector<Name> names_;
};

class Walker {
public:
    Walker(FolderChain& chain, ScanSink& sink) : chain_(chain), sink_(sink) {}

    // folder: the current folder's text; osLength: the length of its path as the OS takes it.
    void visit(std::string& folder, std::size_t osLength, std::size_t depth) {
        // The subfolders are kept aside, since the listing is read anew at every level; their
        // lists are kept for the next folder at the same depth.
        if (kept_.size() <= depth) kept_.resize(depth + 1);
        Subfolders& subfolders = kept_[depth];
        subfolders.clear();
        bool announced = false;
        for (const FolderEntry& entry : chain_.list()) {
            if (!entry.directory) {
                name_.clear();
                // A name the program cannot write back exactly could only ever reach another file.
                if (!appendUtf8AsGb18030(entry.name, name_)) continue;
                if (!announced) sink_.folder(folder);
                announced = true;
                sink_.file(name_, entry.symlink);
            } else if (!entry.symlink && entry.name.front() != '.') {
                subfolders.add(entry.name);
            }
        }
        // kept_ grows as the walk goes deeper: this depth's list is looked up anew each time.
        for (std::size_t i = 0; i < kept_[depth].size(); ++i) {
            if (sink_.cancelled()) return;
            const Subfolders& these = kept_[depth];
            // The path with its separator must fit the system's limit, as if it were opened whole.
            const std::size_t subOsLength = osLength + these.osName(i).size() + 1;
            if (subOsLength >= PATH_MAX || !chain_.enter(these.osName(i))) continue;
            const std::size_t before = folder.size();
            folder.append(these.name(i)).push_back(kPathSeparator);
            visit(folder, subOsLength, depth + 1);
            folder.resize(before);
            chain_.leave();
        }
    }

private:
    FolderChain& chain_;
    ScanSink& sink_;
    std::string name_;
    std::vector<Subfolders> kept_;  // one per depth
};

}  // namespace

void walkFolders(const ByteText& folder, ScanSink& sink) {
    const Converted<std::string> osPath = gb18030ToUtf8(folder);
    if (!osPath.exact || osPath.value.size() >= PATH_MAX) return;
    FolderChain chain;
    if (!chain.openTop(osPath.value)) return;
    std::string text = folder.bytes();
    Walker(chain, sink).visit(text, osPath.value.size(), 0);
}
