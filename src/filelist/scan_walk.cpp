#include "filelist/scan_walk.h"

#include <limits.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/folder_chain.h"
#include "platform/path_separator.h"

namespace {

class Walker {
public:
    Walker(FolderChain& chain, ScanSink& sink) : chain_(chain), sink_(sink) {}

    // folder: the current folder's text; osLength: the length of its path as the OS takes it.
    void visit(std::string& folder, std::size_t osLength) {
        // The subfolders are kept aside: the listing is read anew at every level.
        struct Subfolder {
            std::size_t osName;
            std::size_t osLength;
            std::size_t name;
            std::size_t length;
        };
        std::vector<Subfolder> subfolders;
        std::string subfolderNames;
        bool announced = false;
        for (const FolderEntry& entry : chain_.list()) {
            if (!entry.directory) {
                name_.clear();
                // A name the program cannot write back exactly could only ever reach another file.
                if (!appendUtf8AsGb18030(entry.name, name_)) continue;
                if (!announced) sink_.folder(folder);
                announced = true;
                sink_.file(name_);
            } else if (!entry.symlink && entry.name.front() != '.') {
                const std::size_t osName = subfolderNames.size();
                subfolderNames.append(entry.name);
                const std::size_t name = subfolderNames.size();
                if (!appendUtf8AsGb18030(entry.name, subfolderNames)) {
                    subfolderNames.resize(osName);
                    continue;
                }
                subfolders.push_back(
                    {osName, entry.name.size(), name, subfolderNames.size() - name});
            }
        }
        for (const Subfolder& sub : subfolders) {
            if (sink_.cancelled()) return;
            // The path with its separator must fit the system's limit, as if it were opened whole.
            const std::size_t subOsLength = osLength + sub.osLength + 1;
            if (subOsLength >= PATH_MAX) continue;
            if (!chain_.enter(std::string_view(subfolderNames).substr(sub.osName, sub.osLength)))
                continue;
            const std::size_t kept = folder.size();
            folder.append(subfolderNames, sub.name, sub.length).push_back(kPathSeparator);
            visit(folder, subOsLength);
            folder.resize(kept);
            chain_.leave();
        }
    }

private:
    FolderChain& chain_;
    ScanSink& sink_;
    std::string name_;
};

}  // namespace

void walkFolders(const ByteText& folder, ScanSink& sink) {
    const Converted<std::string> osPath = gb18030ToUtf8(folder);
    if (!osPath.exact || osPath.value.size() >= PATH_MAX) return;
    FolderChain chain;
    if (!chain.openTop(osPath.value)) return;
    std::string text = folder.bytes();
    Walker(chain, sink).visit(text, osPath.value.size());
}
