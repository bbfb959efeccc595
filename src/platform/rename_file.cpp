#include "platform/rename_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/path_text.h"
#include "engine/text_ops.h"
#include "platform/answering_mount.h"
#include "platform/code_page.h"
#include "platform/entry_identity.h"
#include "platform/file_system_names.h"
#include "platform/folder_beneath.h"
#include "platform/no_replace_move.h"
#include "platform/path_separator.h"

namespace {

RenameResult failed(RenameFailure failure) {
    RenameResult result;
    result.failure = failure;
    return result;
}

RenameResult otherFailure(int error) {
    RenameResult result;
    result.failure = RenameFailure::Other;
    result.osText = std::strerror(error);
    result.osError = error;
    return result;
}

// An absolute path's folder text and last name, when the last name is a plain name; else
// nothing, and the path goes the long way.
std::optional<std::pair<std::string_view, std::string_view>> plainSplit(std::string_view path) {
    const std::size_t slash = path.rfind(kPathSeparator);
    if (path.empty() || path[0] != kPathSeparator || slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = path.substr(slash + 1);
    if (name.empty() || isDotName(name)) return std::nullopt;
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

struct FileRenamer::Resolved {
    RenameResult failure;  // renamed() when both folders are open
    int oldDir = -1, newDir = -1;
    std::string oldName, newName;
};

FileRenamer::FileRenamer(const RenameCalls& calls)
    : calls_(calls), resolved_(std::make_unique<Resolved>()) {}

FileRenamer::~FileRenamer() {
    if (old_.fd >= 0) close(old_.fd);
    if (new_.fd >= 0) close(new_.fd);
}

void FileRenamer::distrust() {
    for (Folder* slot : {&old_, &new_}) {
        if (slot->fd >= 0) close(slot->fd);
        *slot = Folder();
    }
    checkedRoots_.clear();
    ownFolder_.reset();
    lookedAt_.clear();
}

bool FileRenamer::rootHeld(const HeldFolder& root) {
    if (std::find(checkedRoots_.begin(), checkedRoots_.end(), &root) != checkedRoots_.end()) {
        return true;
    }
    if (!root.stillThere()) return false;
    checkedRoots_.push_back(&root);
    return true;
}

const HeldFolder* FileRenamer::ownFolder(std::string_view oldPath) {
    const std::string_view folder = ::folderOf(oldPath, kPathSeparator);
    const std::string text(folder.empty() ? std::string_view(".") : folder);
    const std::string_view held = ownFolder_ ? ownFolder_->osText() : std::string_view();
    if (ownFolder_ && (held == text || (held.size() + 1 == folder.size() &&
                                        folder.substr(0, held.size()) == held))) {
        return ownFolder_.get();
    }
    errno = 0;
    ownFolder_ = HeldFolder::openOs(text, ByteText());
    ownFolderError_ = ownFolder_ ? 0 : errno;
    // Opened just now: its path leads to it.
    if (ownFolder_) checkedRoots_.push_back(ownFolder_.get());
    return ownFolder_.get();
}

const HeldFolder* FileRenamer::heldText(const ByteText& root) {
    if (root.empty()) return nullptr;
    if (!textRoot_ || textRoot_->text() != root) textRoot_ = HeldFolder::open(root);
    return textRoot_.get();
}

int FileRenamer::folderOf(const HeldFolder& root, std::string_view path, Folder& slot,
                          Folder& other, std::string& name, RenameFailure& failure, int& error) {
    // Below the root's text: from the held folder. Else from the folder the root's text shares
    // with the path, if it is still the one it was when the root was held.
    std::string_view below;
    std::size_t base = SIZE_MAX;  // SIZE_MAX: the root itself; else the names above it kept
    std::vector<std::string_view> names;
    if (pathBelow(path, root.osText(), kPathSeparator, &below)) {
        names = pathNames(below, kPathSeparator);
    } else {
        names = pathNames(path, kPathSeparator);
        const std::vector<std::string>& rootNames = root.names();
        const bool absolute = !path.empty() && path[0] == kPathSeparator;
        if (absolute != (root.osText()[0] == kPathSeparator)) {
            failure = RenameFailure::InvalidName;
            return -1;
        }
        base = 0;
        while (base < rootNames.size() && base < names.size() && rootNames[base] == names[base]) {
            ++base;
        }
        names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(base));
    }
    if (names.empty()) {
        failure = RenameFailure::InvalidName;
        return -1;
    }
    for (const std::string_view part : names) {
        if (isDotName(part)) {
            failure = RenameFailure::RuleMadeDotPart;
            return -1;
        }
    }
    name.assign(names.back());
    names.pop_back();

    std::string key = std::to_string(reinterpret_cast<uintptr_t>(&root));
    key += '\0';
    key += base == SIZE_MAX ? std::string("R") : std::to_string(base);
    for (const std::string_view part : names) {
        key += kPathSeparator;
        key += part;
    }
    // A folder seen to leave its place during this run stays refused, wherever it went.
    if (std::find(leftFolders_.begin(), leftFolders_.end(), key) != leftFolders_.end()) {
        failure = RenameFailure::RootMoved;
        return -1;
    }
    if (slot.key == key && stillLeads(slot)) return slot.fd;
    if (slot.fd >= 0) close(slot.fd);
    slot = Folder();
    if (other.key == key && stillLeads(other)) {
        const Folder& same = other;
        slot.fd = fcntl(same.fd, F_DUPFD_CLOEXEC, 0);
        error = errno;
        if (slot.fd >= 0) {
            slot.key = std::move(key);
            slot.below = same.below;
            slot.fromRoot = same.fromRoot;
            slot.device = same.device;
            slot.inode = same.inode;
            slot.checkedAt = same.checkedAt;
            slot.names = same.names;
            slot.namesKnown = same.namesKnown;
        }
        return slot.fd;
    }
    const int baseFd = base == SIZE_MAX ? root.fd() : root.openAbove(base);
    if (baseFd < 0) {
        failure = RenameFailure::RootMoved;
        return -1;
    }
    const std::vector<std::string> folders(names.begin(), names.end());
    const OpenedFolder opened = openFolderBeneath(calls_, baseFd, folders, noOpenat2_);
    if (baseFd != root.fd()) close(baseFd);
    if (opened.fd < 0) {
        if (opened.throughLink) failure = RenameFailure::PathThroughLink;
        error = opened.error;
        return -1;
    }
    slot.fd = opened.fd;
    slot.key = std::move(key);
    struct stat info;
    if (base == SIZE_MAX && fstat(slot.fd, &info) == 0) {
        slot.below = &root;
        slot.device = info.st_dev;
        slot.inode = info.st_ino;
        slot.checkedAt = uses_;  // opened just now along that path
        for (const std::string& part : folders) {
            if (!slot.fromRoot.empty()) slot.fromRoot += kPathSeparator;
            slot.fromRoot += part;
        }
        // A listed folder the root stands for is used only while it is the one listed.
        EntryId now;
        if (const EntryId* pinned = root.pinned(slot.fromRoot);
            pinned && (!folderIdentity(slot.fd, "", now) || now != *pinned)) {
            close(slot.fd);
            slot = Folder();
            failure = RenameFailure::RootMoved;
            return -1;
        }
    }
    return slot.fd;
}

FileRenamer::Look FileRenamer::lookAtListed(int oldDir, const char* name, struct statx& info) {
    Folder& folder = old_;
    if (folder.fd != oldDir || !folder.below || folder.fromRoot.empty()) {
        return calls_.statx(oldDir, name, &info) == 0 ? Look::Seen : Look::Unseen;
    }
    if (eachRowThroughRoot_) {
        // Through the root, not the folder's own descriptor: a folder another program moved
        // away since it was opened is found gone at this very row, with the look the row makes
        // anyway.
        lookPath_.assign(folder.fromRoot).append(1, kPathSeparator).append(name);
        if (calls_.statx(folder.below->fd(), lookPath_.c_str(), &info) == 0) return Look::Seen;
    } else if (calls_.statx(oldDir, name, &info) == 0) {
        return Look::Seen;
    }
    if (errno != ENOENT && errno != ENOTDIR) return Look::Unseen;
    const std::string key = folder.key;
    folder.checkedAt = UINT64_MAX;
    if (stillLeads(folder)) return Look::Unseen;  // the folder is there: the entry is missing
    leftFolders_.push_back(key);
    return Look::FolderLeft;
}

bool FileRenamer::stillLeads(Folder& folder) {
    if (folder.fd >= 0 && folder.below && folder.checkedAt == uses_) return true;
    struct stat info;
    // A folder reached from above the root is rare (a rule that renames the root itself): it
    // is opened afresh from the recorded folders each time.
    const bool leads =
        folder.fd >= 0 && folder.below &&
        fstatat(folder.below->fd(), folder.fromRoot.c_str(), &info,
                AT_SYMLINK_NOFOLLOW | (folder.fromRoot.empty() ? AT_EMPTY_PATH : 0)) == 0 &&
        info.st_dev == folder.device && info.st_ino == folder.inode;
    if (!leads) {
        if (folder.fd >= 0) close(folder.fd);
        folder = Folder();
        return false;
    }
    folder.checkedAt = uses_;
    return true;
}

bool FileRenamer::resolveAsBefore(const HeldFolder* root, std::string_view oldPath,
                                  std::string_view newPath, bool withOld, Resolved& resolved) {
    const auto at = [root](const Folder& folder, const auto& split) {
        return split && folder.textsKnown && folder.root == root && folder.text == split->first;
    };
    const auto oldSplit = plainSplit(oldPath);
    const auto newSplit = plainSplit(newPath);
    if ((withOld && !at(old_, oldSplit)) || !at(new_, newSplit)) return false;
    // Mostly both are one folder. A rename within it (or a look at an entry) keeps to the
    // folder the file was listed in, wherever that folder is: it is looked at once between two
    // handlings of the window's events. A move into another folder looks at both each time.
    const bool oneFolder = !withOld || (old_.below && old_.below == new_.below &&
                                        old_.device == new_.device && old_.inode == new_.inode);
    if (oneFolder) {
        Folder& folder = withOld ? old_ : new_;
        if (folder.checkedAt == UINT64_MAX && !stillLeads(folder)) return false;
    } else if (!stillLeads(old_) || !stillLeads(new_)) {
        return false;
    }
    if (withOld) {
        resolved.oldDir = old_.fd;
        resolved.oldName = oldSplit->second;
    }
    resolved.newDir = new_.fd;
    resolved.newName = newSplit->second;
    return true;
}

namespace {

void rememberTexts(const HeldFolder* root, std::string_view path, const HeldFolder*& slotRoot,
                   std::string& text, bool& known) {
    const auto split = plainSplit(path);
    known = split.has_value();
    if (!split) return;
    slotRoot = root;
    text = split->first;
}

}  // namespace

const FileRenamer::Resolved& FileRenamer::resolve(const HeldFolder* root, std::string_view oldPath,
                                                  std::string_view newPath, bool withOld) {
    // Kept from call to call: its names keep their room.
    Resolved& resolved = *resolved_;
    resolved.failure = RenameResult();
    resolved.oldDir = resolved.newDir = -1;
    resolved.oldName.clear();
    resolved.newName.clear();
    // Consecutive rows of a batch mostly lie in the folders of the row before.
    if (resolveAsBefore(root, oldPath, newPath, withOld, resolved)) return resolved;
    if (!root) {
        // Out of descriptors, say, is no missing file.
        const bool missing =
            ownFolderError_ == 0 || ownFolderError_ == ENOENT || ownFolderError_ == ENOTDIR;
        resolved.failure =
            missing ? failed(RenameFailure::SourceMissing) : renameFailure(ownFolderError_);
        return resolved;
    }
    if (!rootHeld(*root)) {
        resolved.failure = failed(RenameFailure::RootMoved);
        return resolved;
    }

    // Why a folder could not be opened; a missing old folder is a missing entry.
    const auto folderFailure = [](RenameFailure failure, int error, bool isNew) {
        if (failure != RenameFailure::Other) return failed(failure);
        if (error == ENOENT || error == ENOTDIR) {
            return failed(isNew ? RenameFailure::FolderMissing : RenameFailure::SourceMissing);
        }
        return renameFailure(error);
    };

    if (withOld) {
        RenameFailure failure = RenameFailure::Other;
        int error = 0;
        resolved.oldDir = folderOf(*root, oldPath, old_, new_, resolved.oldName, failure, error);
        if (resolved.oldDir < 0) {
            // A listed path is never a step the rule made: a name that cannot be is none.
            if (failure == RenameFailure::RuleMadeDotPart) failure = RenameFailure::InvalidName;
            resolved.failure = folderFailure(failure, error, false);
            return resolved;
        }
        rememberTexts(root, oldPath, old_.root, old_.text, old_.textsKnown);
    }
    RenameFailure failure = RenameFailure::Other;
    int error = 0;
    resolved.newDir = folderOf(*root, newPath, new_, old_, resolved.newName, failure, error);
    if (resolved.newDir < 0) {
        resolved.failure = folderFailure(failure, error, true);
        return resolved;
    }
    rememberTexts(root, newPath, new_.root, new_.text, new_.textsKnown);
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

RenameResult FileRenamer::rename(const HeldFolder* root, const ByteText& oldPath,
                                 const ByteText& newPath, Identify identify) {
    const OsTexts texts(ByteText(), oldPath, newPath);
    // A text that is no exact path names nothing the OS could hold.
    if (!texts.valid || texts.oldPath.empty() || texts.newPath.empty()) {
        return failed(RenameFailure::InvalidName);
    }
    // Folder descriptors would reach past the OS's path limit; a file there could not be named
    // by its path any more, so such a new path is refused as a path would be.
    if (texts.newPath.size() >= PATH_MAX) return failed(RenameFailure::NameTooLong);
    if (!root) root = ownFolder(texts.oldPath);
    // Ctrl+Z asks for the entry, then moves it: the look made for the one serves the other.
    if (texts.oldPath != lookedAt_) ++uses_;
    lookedAt_.clear();
    const Resolved& at = resolve(root, texts.oldPath, texts.newPath, true);
    if (!at.failure.renamed()) return at.failure;

    const char* oldName = at.oldName.c_str();
    const char* newName = at.newName.c_str();
    // A list holds no folders, and a link or a file is listed as what it is: whatever took a
    // listed entry's place stays where it is. A missing entry is left to the rename, which
    // tells it after a move across mounts. The same look gives the identity: a rename keeps
    // inode and birth time, only a look (FUSE) changes.
    struct statx listed;
    bool looked = false;
    if (listed_ || identify == Identify::Yes) {
        const Look look = lookAtListed(at.oldDir, oldName, listed);
        if (look == Look::FolderLeft) return failed(RenameFailure::RootMoved);
        looked = look == Look::Seen;
    }
    if (looked && listed_ &&
        (S_ISDIR(listed.stx_mode) || !stillAsListed(*listed_, S_ISLNK(listed.stx_mode)))) {
        return failed(RenameFailure::NotListedFile);
    }
    // A name the folder's file system refuses, or Windows could not use there, is not tried:
    // the preview names the same reason, and the placeholder is never made.
    if (listed_) {
        const NameVerdict verdict = checkName(at.newName, namesOf(new_));
        if (verdict.failure != RenameFailure::None) {
            RenameResult refused = failed(verdict.failure);
            refused.character = verdict.character;
            return refused;
        }
    }
    const bool knownByLook = looked && byLook(listed, at.oldDir);
    // A mount that refused RENAME_NOREPLACE once is not asked again for each row.
    const uint64_t device = looked ? makedev(listed.stx_dev_major, listed.stx_dev_minor) : 0;
    MoveWay way = MoveWay::Rename;
    MoveHints hints;
    hints.noReplaceRefused = looked && noReplaceRefusedOn_ == device;
    // Both folders lie on the listed entry's device, unless the move crosses mounts (and fails).
    if (looked) {
        hints.byLook = knownByLook;
        hints.oldMode = listed.stx_mode;
    }
    int error = moveNoReplace(calls_, at.oldDir, oldName, at.newDir, newName, hints, &way);
    if (looked && way == MoveWay::Around) noReplaceRefusedOn_ = device;
    std::string temporary;
    CaseOnlyEnd where = CaseOnlyEnd::OnToNew;
    if (error == EEXIST && sameFolder(at.oldDir, at.newDir) &&
        sameEntryOtherCase(calls_, at.oldDir, oldName, at.newDir, newName)) {
        error = moveCaseOnly(calls_, at.newDir, oldName, newName, temporary, where);
    }
    RenameResult result;
    struct stat still;
    const bool oldThere = (error == ENOENT || error == EINVAL) && temporary.empty() &&
                          calls_.fstatat(at.oldDir, oldName, &still) == 0;
    if (oldThere) {
        // The file is there: the new name was refused (a FUSE file system fails to make it).
        result = refusedName(error, at.newDir, at.newName);
    } else if ((error == ENOENT ||
                (error == ENAMETOOLONG && calls_.fstatat(at.oldDir, oldName, &still) != 0)) &&
               temporary.empty()) {
        // Both folders are held open: a missing entry is the old one. A listed name longer
        // than the folder takes names no file there either.
        result = failed(RenameFailure::SourceMissing);
    } else if (error != 0) {
        result = renameFailure(error);
    }
    if (!temporary.empty()) {
        // The temporary name is ASCII: the same bytes in the program's code page.
        result.viaPath = concatText(folderPart(newPath, kPathSeparator), ByteText(temporary));
        result.via = where == CaseOnlyEnd::OnToNew     ? RenameResult::Via::OnToNew
                     : where == CaseOnlyEnd::BackToOld ? RenameResult::Via::BackToOld
                                                       : RenameResult::Via::StayedThere;
    }
    const bool stayed = result.via == RenameResult::Via::StayedThere;
    // The look taken before the move is the entry's after it, but where a look holds the change
    // time a rename moves on, or the entry went the way round (a new name is a node of its own
    // on FUSE), or through a temporary name.
    const bool lookAgain =
        !looked ||
        (knownByLook && (!identityNumbersLast_ || way == MoveWay::Around || !temporary.empty()));
    if (identify == Identify::Yes && (error == 0 || stayed)) {
        const char* name = stayed ? temporary.c_str() : newName;
        if (!lookAgain) {
            result.moved = identityOf(listed, knownByLook, identityNumbersLast_);
        } else if (const std::optional<EntryId> moved = identity(at.newDir, name)) {
            result.moved = *moved;
        }
    }
    return result;
}

RenameResult FileRenamer::rename(const ByteText& root, const ByteText& oldPath,
                                 const ByteText& newPath, Identify identify) {
    const HeldFolder* held = heldText(root);
    if (!root.empty() && !held) return failed(RenameFailure::RootMoved);
    return rename(held, oldPath, newPath, identify);
}

const NameRules& FileRenamer::namesOf(Folder& folder) {
    if (!folder.namesKnown) {
        // A file system's rules are its own: asked once a device in a run, not each time the
        // folder is opened again.
        const auto known = std::find_if(deviceNames_.begin(), deviceNames_.end(),
                                        [&](const auto& at) { return at.first == folder.device; });
        if (folder.device != 0 && known != deviceNames_.end()) {
            folder.names = known->second;
        } else {
            folder.names = fileSystemNameRules(folder.fd);
            // A folder reached from above the root is not known by its device.
            if (folder.device != 0) deviceNames_.emplace_back(folder.device, folder.names);
        }
        folder.namesKnown = true;
    }
    return folder.names;
}

RenameResult FileRenamer::refusedName(int error, int newDir, const std::string& newName) {
    // What Windows' rules find wrong in it is the likeliest reason; a length is the kernel's.
    NameVerdict verdict = checkName(newName, windowsNameRules(UINT32_MAX));
    if (verdict.failure != RenameFailure::None) {
        RenameResult result = failed(verdict.failure);
        result.character = verdict.character;
        return result;
    }
    struct stat folder;
    if (error == ENOENT && fstat(newDir, &folder) == 0 && folder.st_nlink == 0) {
        return failed(RenameFailure::FolderMissing);
    }
    return error == ENOENT ? failed(RenameFailure::InvalidName) : renameFailure(error);
}

std::optional<EntryId> FileRenamer::identity(int dirFd, const char* name, int64_t* changedAt) {
    struct statx info;
    if (calls_.statx(dirFd, name, &info) != 0) return std::nullopt;
    if (changedAt) *changedAt = info.stx_ctime.tv_sec;
    // What Ctrl+Z compares: one name, looked at twice.
    const bool look = byLook(info, dirFd);
    return identityOf(info, look, identityNumbersLast_);
}

bool FileRenamer::byLook(const struct statx& info, int dirFd) {
    const uint64_t device = makedev(info.stx_dev_major, info.stx_dev_minor);
    if (!identityKnown_ || device != identityDevice_) {
        identityByLook_ = knownByLook(calls_, dirFd);
        // rclone numbers an entry by its path: the number a renamed entry shows changes when
        // the kernel looks it up again.
        identityNumbersLast_ = identityByLook_ && mountType(dirFd) != "fuse.rclone";
        identityDevice_ = device;
        identityKnown_ = true;
    }
    return identityByLook_;
}

std::optional<EntryId> FileRenamer::entryAt(const HeldFolder* root, const ByteText& path) {
    const std::optional<ChangedEntry> found = changedEntryAt(root, path);
    if (!found) return std::nullopt;
    return found->id;
}

std::optional<FileRenamer::ChangedEntry> FileRenamer::changedEntryAt(const HeldFolder* root,
                                                                     const ByteText& path) {
    const OsTexts texts(ByteText(), path, path);
    if (!texts.valid || texts.newPath.empty()) return std::nullopt;
    if (!root) root = ownFolder(texts.newPath);
    ++uses_;
    lookedAt_ = texts.newPath;
    const Resolved& at = resolve(root, texts.newPath, texts.newPath, false);
    if (!at.failure.renamed()) return std::nullopt;
    ChangedEntry found;
    const std::optional<EntryId> id = identity(at.newDir, at.newName.c_str(), &found.changedAt);
    if (!id) return std::nullopt;
    found.id = *id;
    return found;
}

std::optional<EntryId> FileRenamer::entryAt(const ByteText& root, const ByteText& path) {
    const HeldFolder* held = heldText(root);
    if (!root.empty() && !held) return std::nullopt;
    return entryAt(held, path);
}

RenameForecast FileRenamer::wouldResolve(const HeldFolder* root, const ByteText& oldPath,
                                         const ByteText& newPath) {
    RenameForecast forecast;
    const OsTexts texts(ByteText(), oldPath, newPath);
    if (!texts.valid || texts.oldPath.empty() || texts.newPath.empty()) {
        forecast.failure = RenameFailure::Other;
        return forecast;
    }
    if (!root) root = ownFolder(texts.oldPath);
    ++uses_;
    lookedAt_.clear();
    const Resolved& at = resolve(root, texts.oldPath, texts.newPath, true);
    forecast.failure = at.failure.failure;
    forecast.caseOnly =
        at.failure.renamed() && sameFolder(at.oldDir, at.newDir) &&
        sameEntryOtherCase(calls_, at.oldDir, at.oldName.c_str(), at.newDir, at.newName.c_str());
    return forecast;
}

RenameForecast FileRenamer::wouldResolve(const ByteText& root, const ByteText& oldPath,
                                         const ByteText& newPath) {
    const HeldFolder* held = heldText(root);
    if (!root.empty() && !held) return RenameForecast{RenameFailure::RootMoved, false};
    return wouldResolve(held, oldPath, newPath);
}

RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath) {
    FileRenamer renamer;
    return renamer.rename(nullptr, oldPath, newPath);
}
