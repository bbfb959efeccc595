/*
 * Opens a folder by its path as an O_PATH descriptor and records its identity (device, inode and
 * birth from statx), together with the identities of the folders its path passes through, so that
 * later calls can tell whether the path and those folders still lead where they did. open and
 * openStandingFor convert the program's text to OS text and refuse an inexact conversion, then
 * share make with openOs; make trims the text, opens it, checks that it is a folder and records
 * the identities. stillThere, openAbove and pinned compare against what make and openStandingFor
 * stored, and the destructor closes the descriptor.
 */
#include "platform/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/path_text.h"
#include "platform/code_page.h"
#include "platform/entry_identity.h"
#include "platform/path_separator.h"

namespace {

// O_PATH gives a descriptor usable as the folder of *at calls without read access, O_DIRECTORY
// makes the open fail on anything but a folder, and O_CLOEXEC keeps it out of child processes.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The OS text of the folder the first `count` names lead to.
std::string prefixText(const std::vector<std::string>& names, std::size_t count, bool absolute) {
    // For names {"a","b"}, an absolute text with count 2 gives "/a/b" and a relative one gives
    // "./a/b"; with count 0 they give "/" and "."; the check below keeps "/" from being doubled.
    std::string text = absolute ? std::string(1, kPathSeparator) : std::string(".");
    for (std::size_t i = 0; i < count; ++i) {
        if (text.back() != kPathSeparator) text += kPathSeparator;
        text += names[i];
    }
    return text;
}

}  // namespace

// An empty path uses AT_EMPTY_PATH, so statx looks at dirFd itself; links are followed because
// AT_SYMLINK_NOFOLLOW is not passed.
bool folderIdentity(int dirFd, const char* path, EntryId& identity) {
    struct statx info;
    // A folder is known by device, inode and birth: its look changes with what it holds.
    if (statx(dirFd, path, *path ? 0 : AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) !=
            0 ||
        !S_ISDIR(info.stx_mode)) {
        return false;
    }
    identity = identityOf(info, false);
    return true;
}

std::shared_ptr<const HeldFolder> HeldFolder::open(const ByteText& text) {
    Converted<std::string> os = gb18030ToUtf8(text);
    if (!os.exact) return nullptr;
    return openOs(std::move(os.value), text);
}

std::shared_ptr<const HeldFolder> HeldFolder::openOs(std::string osText, const ByteText& text) {
    return make(std::move(osText), text);
}

std::shared_ptr<HeldFolder> HeldFolder::make(std::string osText, const ByteText& text) {
    if (osText.empty()) return nullptr;
    std::shared_ptr<HeldFolder> folder(new HeldFolder());
    folder->text_ = text;
    folder->osText_ = std::move(osText);
    // "/a/b//" becomes "/a/b", while "/" stays "/".
    while (folder->osText_.size() > 1 && folder->osText_.back() == kPathSeparator) {
        folder->osText_.pop_back();
    }
    folder->fd_ = ::open(folder->osText_.c_str(), kFolderFlags);
    // Returning null drops the only shared_ptr, whose destructor closes any descriptor opened
    // here.
    if (folder->fd_ < 0 || !folderIdentity(folder->fd_, "", folder->identity_)) return nullptr;
    folder->absolute_ = folder->osText_[0] == kPathSeparator;
    for (std::string_view name : pathNames(folder->osText_, kPathSeparator)) {
        folder->names_.emplace_back(name);
    }
    bool dotNames = false;
    for (const std::string& name : folder->names_) dotNames = dotNames || isDotName(name);
    // Each folder the text passes, as the kernel reads it now; none for a text with steps.
    if (!dotNames) {
        for (std::size_t k = 0; k < folder->names_.size(); ++k) {
            EntryId above;
            const std::string path = prefixText(folder->names_, k, folder->absolute_);
            if (!folderIdentity(AT_FDCWD, path.c_str(), above)) break;
            folder->above_.push_back(above);
        }
    }
    return folder;
}

std::shared_ptr<const HeldFolder> HeldFolder::openStandingFor(const ByteText& text, Pins pins) {
    Converted<std::string> os = gb18030ToUtf8(text);
    if (!os.exact) return nullptr;
    std::shared_ptr<HeldFolder> held = make(std::move(os.value), text);
    if (held) held->pins_ = std::move(pins);
    return held;
}

const EntryId* HeldFolder::pinned(std::string_view fromRoot) const {
    if (pins_.empty()) return nullptr;
    const auto found = pins_.find(fromRoot);
    return found == pins_.end() ? nullptr : &found->second;
}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) close(fd_);
}

// The path is resolved again from the current folder, links followed, so a renamed or replaced
// folder no longer matches.
bool HeldFolder::stillThere() const {
    EntryId now;
    return folderIdentity(AT_FDCWD, osText_.c_str(), now) && now == identity_;
}

int HeldFolder::openAbove(std::size_t count) const {
    if (count >= above_.size()) return -1;
    const std::string path = prefixText(names_, count, absolute_);
    const int fd = ::open(path.c_str(), kFolderFlags);
    EntryId now;
    // A count at or past above_.size() is refused, which covers texts with dot names, whose above_
    // is empty; on a mismatch the descriptor is closed here, otherwise the caller owns it.
    if (fd >= 0 && folderIdentity(fd, "", now) && now == above_[count]) return fd;
    if (fd >= 0) close(fd);
    return -1;
}
