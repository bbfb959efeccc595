#include "platform/list_roots.h"

#include <fcntl.h>

#include <set>

#include "engine/path_text.h"
#include "platform/code_page.h"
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

void ListRoots::holdFoldersOf(const std::vector<ByteText>& paths) {
    std::vector<std::string> folders;
    std::set<std::string, std::less<>> seen;
    for (const ByteText& path : paths) {
        if (rootFor(path.view())) continue;
        const std::string_view folder = folderOf(path.view(), kPathSeparator);
        std::string key(withoutTrailingSeparators(folder.empty() ? "." : folder));
        if (seen.insert(key).second) folders.push_back(std::move(key));
    }
    if (folders_.size() + folders.size() <= kBudget) {
        for (const ByteText& path : paths) holdFolderOf(path);
        return;
    }
    holdThroughShared(folders);
}

void ListRoots::holdThroughShared(const std::vector<std::string>& folders) {
    struct Group {
        std::vector<std::string_view> shared;  // the names all its folders begin with
        HeldFolder::Pins pins;                 // OS texts of the folders, for now full
        std::vector<std::string> texts;
    };
    std::map<uint64_t, Group> groups;
    for (const std::string& folder : folders) {
        const Converted<std::string> os = gb18030ToUtf8(ByteText(folder));
        EntryId identity;
        // Only an absolute text of plain names can be taken apart and found again below
        // another folder; any other is held on its own, as far as the budget allows.
        bool plain = os.exact && !folder.empty() && folder[0] == kPathSeparator;
        for (std::string_view name : pathNames(folder, kPathSeparator)) {
            plain = plain && !isDotName(name);
        }
        if (!plain || !folderIdentity(AT_FDCWD, os.value.c_str(), identity)) {
            hold(ByteText(folder));
            continue;
        }
        Group& group = groups[identity.device];
        const std::vector<std::string_view> names = pathNames(folder, kPathSeparator);
        if (group.texts.empty()) {
            group.shared = names;
        } else {
            std::size_t same = 0;
            while (same < group.shared.size() && same < names.size() &&
                   group.shared[same] == names[same]) {
                ++same;
            }
            group.shared.resize(same);
        }
        group.texts.push_back(folder);
        group.pins.emplace(os.value, identity);
    }
    for (auto& [device, group] : groups) {
        std::string shared;
        for (std::string_view name : group.shared) shared.append(1, kPathSeparator).append(name);
        if (shared.empty()) shared.assign(1, kPathSeparator);
        const Converted<std::string> sharedOs = gb18030ToUtf8(ByteText(shared));
        // Each folder by its OS text below the shared one.
        HeldFolder::Pins pins;
        const std::size_t cut = sharedOs.value == "/" ? 1 : sharedOs.value.size() + 1;
        for (auto& [os, identity] : group.pins) {
            if (os.size() > cut) pins.emplace(os.substr(cut), identity);
        }
        std::shared_ptr<const HeldFolder> held =
            sharedOs.exact ? HeldFolder::openStandingFor(ByteText(shared), std::move(pins))
                           : nullptr;
        // The shared folder lies on the same file system, or the calls made beneath it would
        // be judged by the wrong one.
        if (held && held->identity().device == device) {
            folders_[shared] = std::move(held);
        } else {
            for (const std::string& folder : group.texts) hold(ByteText(folder));
        }
    }
    last_ = nullptr;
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
