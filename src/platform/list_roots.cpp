#include "platform/list_roots.h"

#include "engine/path_text.h"
#include "platform/path_separator.h"

namespace {

std::string_view withoutTrailingSeparators(std::string_view folder) {
    while (folder.size() > 1 && folder.back() == kPathSeparator) folder.remove_suffix(1);
    return folder;
}

}  // namespace

void ListRoots::clear() {
    folders_.clear();
    last_ = nullptr;
}

bool ListRoots::hold(const ByteText& folder) {
    const std::string key(withoutTrailingSeparators(folder.view()));
    if (key.empty()) return false;
    if (folders_.count(key)) return true;
    std::shared_ptr<const HeldFolder> held = HeldFolder::open(ByteText(key));
    if (!held) return false;
    folders_.emplace(key, std::move(held));
    return true;
}

bool ListRoots::holdSame(const ByteText& folder, const EntryId& identity) {
    const std::string key(withoutTrailingSeparators(folder.view()));
    if (key.empty()) return false;
    std::shared_ptr<const HeldFolder> held = HeldFolder::open(ByteText(key));
    if (!held || held->identity() != identity) return false;
    folders_[key] = std::move(held);
    last_ = nullptr;
    return true;
}

void ListRoots::holdFolderOf(const ByteText& path) {
    if (rootFor(path.view())) return;
    const std::string_view folder = folderOf(path.view(), kPathSeparator);
    if (folder.empty()) {
        hold(ByteText("."));
        return;
    }
    hold(ByteText(folder));
}

const HeldFolder* ListRoots::rootFor(std::string_view path) const {
    // Rows come in runs from one folder; a root deeper than the last one found may lie between
    // it and the path, so only the path's own folder is taken as the same.
    if (last_ && withoutTrailingSeparators(folderOf(path, kPathSeparator)) ==
                     withoutTrailingSeparators(last_->text().view())) {
        return last_;
    }
    std::string_view folder = path;
    while (!folder.empty()) {
        folder = folderOf(folder, kPathSeparator);
        if (folder.empty()) break;
        const std::string_view key = withoutTrailingSeparators(folder);
        const auto found = folders_.find(key);
        if (found != folders_.end()) {
            last_ = found->second.get();
            return last_;
        }
        if (key.size() == folder.size()) break;  // "/" itself
        folder = key;
    }
    // A bare name lies in the current folder.
    if (path.find(kPathSeparator) == std::string_view::npos) {
        const auto found = folders_.find(std::string_view("."));
        if (found != folders_.end()) return found->second.get();
    }
    return nullptr;
}
