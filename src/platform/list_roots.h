#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/byte_text.h"
#include "platform/held_folder.h"

// The folders a work list was gathered in, each held from the moment it was listed: the
// scanned folder, or each dropped or added file's own folder. A row is renamed beneath the
// deepest of them that its path lies below. Copies share the held folders, so that a batch
// keeps its own roots after the list is gathered anew.
class ListRoots {
public:
    void clear();
    bool empty() const { return folders_.empty(); }
    // Holds the folder at text (links followed, as the user named it); false when it cannot be
    // opened.
    bool hold(const ByteText& folder);
    // Holds the folder at text only while it is still the folder `identity` names: a batch's
    // folder held again after a restart. False when it is not, or cannot be opened.
    bool holdSame(const ByteText& folder, const EntryId& identity);
    // Each held folder, as the list named it, with the folder it is.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (const auto& [text, held] : folders_) visit(ByteText(text), held->identity());
    }
    // Holds the own folder of a file's path, unless a held folder holds the path already.
    void holdFolderOf(const ByteText& path);
    // The same for many paths, within a budget of descriptors: past it, the folders of one
    // file system are held through the folder they share, each of them then used only while it
    // is still the folder it was now (HeldFolder::pinned).
    void holdFoldersOf(const std::vector<ByteText>& paths);
    // The most folders a list holds one by one.
    static constexpr std::size_t kBudget = 256;
    // The held folder below which path lies, the deepest; null when none holds it.
    const HeldFolder* rootFor(std::string_view path) const;

private:
    // Holds the folders through the folders they share, one for each file system.
    void holdThroughShared(const std::vector<std::string>& folders);

    std::map<std::string, std::shared_ptr<const HeldFolder>, std::less<>> folders_;
    mutable const HeldFolder* last_ = nullptr;
};
