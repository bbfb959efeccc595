#include "platform/rename_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/folder_beneath.h"
#include "platform/no_replace_move.h"

namespace {

// statfs's f_type of every FUSE mount.
constexpr long kFuseMagic = 0x65735546;

RenameResult failed(RenameFailure failure) {
    return {failure, std::string(), {}};
}

RenameResult otherFailure(int error) {
    return {RenameFailure::Other, std::strerror(error), {}, error};
}

// Every name of a path, its last one included: the path taken as a folder.
std::vector<std::string> asFolder(const std::string& path) {
    PathParts parts = splitOsPath(path);
    if (!parts.name.empty()) parts.folders.push_back(std::move(parts.name));
    return std::move(parts.folders);
}

std::size_t sharedCount(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return static_cast<std::size_t>(
        std::mismatch(a.begin(),
                      a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())),
                      b.begin())
            .first -
        a.begin());
}

// An absolute path's folder text and last name, when the last name is a plain name; else
// nothing, and the path goes the long way.
std::optional<std::pair<std::string_view, std::string_view>> plainSplit(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == std::string_view::npos) return std::nullopt;
    const std::string_view name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    return std::make_pair(path.substr(0, slash), name);
}

bool sameFolder(int a, int b) {
    struct stat first, second;
    return a == b || (fstat(a, &first) == 0 && fstat(b, &second) == 0 &&
                      first.st_dev == second.st_dev && first.st_ino == second.st_ino);
}

}  // namespace

RenameResult renameFailure(int error) {
    switch (error) {
        case EEXIST:
        case ENOTEMPTY:
            return failed(RenameFailure::TargetExists);
        case EACCES:
        case EPERM:
            return failed(RenameFailure::NoPermission);
        case EXDEV:
            return failed(RenameFailure::OtherFileSystem);
        case ENAMETOOLONG:
            return failed(RenameFailure::NameTooLong);
        default:
            return otherFailure(error);
    }
}

namespace {

template <typename Folder>
void rememberTexts(Folder& folder, std::string_view root, std::string_view path) {
    const auto split = plainSplit(path);
    folder.textsKnown = split.has_value();
    if (!split) return;
    folder.root = root;
    folder.text = split->first;
}

}  // namespace

struct FileRenamer::Resolved {
    RenameResult failure;  // renamed() when both folders are open
    int oldDir = -1, newDir = -1;
    std::string oldName, newName;
};

FileRenamer::FileRenamer(const RenameCalls& calls) : calls_(calls) {}

FileRenamer::~FileRenamer() {
    if (old_.fd >= 0) close(old_.fd);
    if (new_.fd >= 0) close(new_.fd);
}

int FileRenamer::folderFd(Folder& slot, Folder& other, const std::vector<std::string>& folders,
                          std::size_t baseCount, RenameFailure& failure, int& error) {
    std::string key = joinFolders(folders, folders.size());
    key += '\0';
    key += std::to_string(baseCount);
    if (slot.key == key) return slot.fd;
    if (slot.fd >= 0) close(slot.fd);
    slot = Folder();
    if (other.key == key) {
        slot.fd = fcntl(other.fd, F_DUPFD_CLOEXEC, 0);
        if (slot.fd >= 0) slot.key = std::move(key);
        error = errno;
        return slot.fd;
    }
    // The base is where the user pointed: a link there is the user's own choice.
    const int base = calls_.openat(AT_FDCWD, joinFolders(folders, baseCount).c_str(),
                                   O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
    if (base < 0) {
        error = errno;
        return -1;
    }
    const std::vector<std::string> below(folders.begin() + static_cast<std::ptrdiff_t>(baseCount),
                                         folders.end());
    const OpenedFolder opened = openFolderBeneath(calls_, base, below, noOpenat2_);
    close(base);
    if (opened.fd < 0) {
        if (opened.throughLink) failure = RenameFailure::PathThroughLink;
        error = opened.error;
        return -1;
    }
    slot.fd = opened.fd;
    slot.key = std::move(key);
    return slot.fd;
}

bool FileRenamer::resolveAsBefore(std::string_view root, std::string_view oldPath,
                                  std::string_view newPath, bool withOld,
                                  Resolved& resolved) const {
    const auto at = [&root](const Folder& folder, const auto& split) {
        return split && folder.textsKnown && folder.root == root && folder.text == split->first;
    };
    const auto oldSplit = plainSplit(oldPath);
    const auto newSplit = plainSplit(newPath);
    if ((withOld && !at(old_, oldSplit)) || !at(new_, newSplit)) return false;
    if (withOld) {
        resolved.oldDir = old_.fd;
        resolved.oldName = oldSplit->second;
    }
    resolved.newDir = new_.fd;
    resolved.newName = newSplit->second;
    return true;
}

FileRenamer::Resolved FileRenamer::resolve(std::string_view root, std::string_view oldPath,
                                           std::string_view newPath, bool withOld) {
    Resolved resolved;
    // Consecutive rows of a batch mostly lie in the folders of the row before.
    if (resolveAsBefore(root, oldPath, newPath, withOld, resolved)) return resolved;
    PathParts oldParts = splitOsPath(std::string(oldPath));
    PathParts newParts = splitOsPath(std::string(newPath));
    const std::vector<std::string> rootFolders = root.empty() ? oldParts.folders : asFolder(std::string(root));
    if ((withOld && oldParts.name.empty()) || newParts.name.empty()) {
        resolved.failure = failed(RenameFailure::InvalidName);
        return resolved;
    }

    // Why a folder could not be opened; a missing old folder is a missing entry.
    const auto folderFailure = [](RenameFailure failure, int error, bool isNew) {
        if (failure == RenameFailure::PathThroughLink) return RenameResult{failure, {}, {}};
        if (error == ENOENT || error == ENOTDIR) {
            return failed(isNew ? RenameFailure::FolderMissing : RenameFailure::SourceMissing);
        }
        return renameFailure(error);
    };

    if (withOld) {
        RenameFailure failure = RenameFailure::Other;
        int error = 0;
        resolved.oldDir = folderFd(old_, new_, oldParts.folders,
                                   sharedCount(rootFolders, oldParts.folders), failure, error);
        if (resolved.oldDir < 0) {
            resolved.failure = folderFailure(failure, error, false);
            return resolved;
        }
        rememberTexts(old_, root, oldPath);
    }
    RenameFailure failure = RenameFailure::Other;
    int error = 0;
    resolved.newDir = folderFd(new_, old_, newParts.folders,
                               sharedCount(rootFolders, newParts.folders), failure, error);
    if (resolved.newDir < 0) {
        resolved.failure = folderFailure(failure, error, true);
        return resolved;
    }
    rememberTexts(new_, root, newPath);
    resolved.oldName = std::move(oldParts.name);
    resolved.newName = std::move(newParts.name);
    return resolved;
}

namespace {

// The three texts as the OS spells them, or why they name nothing. ASCII is the same in both
// code pages: such a text, as most paths are, is used where it lies.
class OsTexts {
public:
    OsTexts(const ByteText& rootGb, const ByteText& oldGb, const ByteText& newGb)
        : root(convert(rootGb, rootStore_)),
          oldPath(convert(oldGb, oldStore_)),
          newPath(convert(newGb, newStore_)) {}
    OsTexts(const OsTexts&) = delete;
    OsTexts& operator=(const OsTexts&) = delete;

private:
    std::string rootStore_, oldStore_, newStore_;

public:
    bool valid = true;
    const std::string_view root, oldPath, newPath;

private:
    std::string_view convert(const ByteText& text, std::string& store) {
        if (sameInUtf8(text.view())) return text.view();
        Converted<std::string> os = gb18030ToUtf8(text);
        valid = valid && os.exact;
        store = std::move(os.value);
        return store;
    }
};

}  // namespace

RenameResult FileRenamer::rename(const ByteText& root, const ByteText& oldPath,
                                 const ByteText& newPath, Identify identify) {
    const OsTexts texts(root, oldPath, newPath);
    // A text that is no exact path names nothing the OS could hold.
    if (!texts.valid || texts.oldPath.empty() || texts.newPath.empty()) {
        return failed(RenameFailure::InvalidName);
    }
    // Folder descriptors would reach past the OS's path limit; a file there could not be named
    // by its path any more, so such a new path is refused as a path would be.
    if (texts.newPath.size() >= PATH_MAX) return failed(RenameFailure::NameTooLong);
    Resolved at = resolve(texts.root, texts.oldPath, texts.newPath, true);
    if (!at.failure.renamed()) return at.failure;

    const char* oldName = at.oldName.c_str();
    const char* newName = at.newName.c_str();
    int error = moveNoReplace(calls_, at.oldDir, oldName, at.newDir, newName);
    if (error == EEXIST && sameFolder(at.oldDir, at.newDir) &&
        sameEntryOtherCase(calls_, at.oldDir, oldName, at.newDir, newName)) {
        error = moveCaseOnly(calls_, at.newDir, oldName, newName);
    }
    // Both folders are held open: a missing entry is the old one.
    if (error == ENOENT) return failed(RenameFailure::SourceMissing);
    if (error != 0) return renameFailure(error);
    RenameResult result;
    struct stat info;
    if (identify == Identify::Yes && calls_.fstatat(at.newDir, newName, &info) == 0) {
        result.moved = identity(at.newDir, info);
    }
    return result;
}

EntryId FileRenamer::identity(int dirFd, const struct stat& info) {
    const auto device = static_cast<uint64_t>(info.st_dev);
    if (!identityKnown_ || device != identityDevice_) {
        struct statfs system;
        identityByLook_ = fstatfs(dirFd, &system) == 0 && system.f_type == kFuseMagic;
        identityDevice_ = device;
        identityKnown_ = true;
    }
    if (!identityByLook_) return EntryId{device, static_cast<uint64_t>(info.st_ino)};
    // FUSE file systems may hand out a new inode number for an entry after a rename (rclone
    // does): there the entry is known by its kind, size and modification time instead.
    uint64_t look = static_cast<uint64_t>(info.st_mode);
    for (const uint64_t part :
         {static_cast<uint64_t>(info.st_size), static_cast<uint64_t>(info.st_mtim.tv_sec),
          static_cast<uint64_t>(info.st_mtim.tv_nsec)}) {
        look = (look ^ part) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL;
    }
    return EntryId{device, look};
}

std::optional<EntryId> FileRenamer::entryAt(const ByteText& root, const ByteText& path) {
    const OsTexts texts(root, path, path);
    if (!texts.valid || texts.newPath.empty()) return std::nullopt;
    const Resolved at = resolve(texts.root, texts.newPath, texts.newPath, false);
    struct stat info;
    if (!at.failure.renamed() || calls_.fstatat(at.newDir, at.newName.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return identity(at.newDir, info);
}

RenameForecast FileRenamer::wouldResolve(const ByteText& root, const ByteText& oldPath,
                                         const ByteText& newPath) {
    RenameForecast forecast;
    const OsTexts texts(root, oldPath, newPath);
    if (!texts.valid || texts.oldPath.empty() || texts.newPath.empty()) {
        forecast.failure = RenameFailure::Other;
        return forecast;
    }
    const Resolved at = resolve(texts.root, texts.oldPath, texts.newPath, true);
    forecast.failure = at.failure.failure;
    forecast.caseOnly =
        at.failure.renamed() && sameFolder(at.oldDir, at.newDir) &&
        sameEntryOtherCase(calls_, at.oldDir, at.oldName.c_str(), at.newDir, at.newName.c_str());
    return forecast;
}

RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath) {
    FileRenamer renamer;
    return renamer.rename(ByteText(), oldPath, newPath);
}
