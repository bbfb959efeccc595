#include "platform/dry_run_facts.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/path_text.h"
#include "engine/rename_preview.h"
#include "platform/case_probe.h"
#include "platform/code_page.h"
#include "platform/file_system_names.h"
#include "platform/normalization_probe.h"
#include "platform/path_separator.h"

namespace {

// Rows of one folder before its names are read; the most names read of one folder.
constexpr int kRowsBeforeReading = 16;
constexpr std::size_t kMostNamesRead = 1 << 18;

// The folder part of an OS path as the OS resolves a rename's parent: "." for a bare name.
std::string osFolder(const std::string& folder) {
    return folder.empty() ? std::string(".") : folder + ".";
}

}  // namespace

FileSystemFacts::FileSystemFacts() : euid_(geteuid()) {}

FileSystemFacts::~FileSystemFacts() {
    if (openFd_ >= 0) close(openFd_);
}

const Converted<std::string>& FileSystemFacts::osPath(const ByteText& path) {
    for (const Conversion& c : conversions_) {
        if (c.path == path && !path.empty()) return c.os;
    }
    Conversion& c = conversions_[nextConversion_];
    nextConversion_ = (nextConversion_ + 1) % conversions_.size();
    c.path = path;
    c.os = gb18030ToUtf8(path);
    return c.os;
}

bool FileSystemFacts::exactPath(const ByteText& path) {
    const Converted<std::string>& os = osPath(path);
    // A path that ends in a separator names no entry to rename or to rename to.
    return os.exact && !os.value.empty() && os.value.back() != kPathSeparator;
}

bool FileSystemFacts::pathTooLong(const ByteText& path) {
    // A folder name on the way is measured by its own file system, when the folder is asked;
    // the last name by its folder's name rules.
    return osPath(path).value.size() >= PATH_MAX;
}

FolderFacts FileSystemFacts::folder(const ByteText& folder) {
    FolderFacts facts;
    const std::string os = osFolder(gb18030ToUtf8(folder).value);
    struct statx info;
    if (statx(AT_FDCWD, os.c_str(), 0,
              STATX_TYPE | STATX_MODE | STATX_UID | STATX_INO | STATX_MNT_ID, &info) != 0) {
        switch (errno) {
            case ENOTDIR:
                facts.state = FolderFacts::State::NotFolder;
                break;
            case EACCES:
                facts.state = FolderFacts::State::NoAccess;
                break;
            case ENAMETOOLONG:
                facts.state = FolderFacts::State::NameTooLong;
                break;
            default:
                facts.state = FolderFacts::State::Missing;
                break;
        }
        return facts;
    }
    if (!S_ISDIR(info.stx_mode)) {
        facts.state = FolderFacts::State::NotFolder;
        return facts;
    }
    facts.state = FolderFacts::State::Folder;
    facts.mount = (info.stx_mask & STATX_MNT_ID) ? info.stx_mnt_id : 0;
    facts.device = (uint64_t{info.stx_dev_major} << 32) | info.stx_dev_minor;
    facts.inode = info.stx_ino;
    facts.writable = faccessat(AT_FDCWD, os.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    facts.sticky = (info.stx_mode & S_ISVTX) != 0;
    facts.owned = euid_ == 0 || info.stx_uid == euid_;
    const int fd = open(os.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        facts.foldsCase = foldsCase(fd);
        facts.names = fileSystemNameRules(fd);
        // Only a folder that ignores case has been seen to spell names as one (ext4's, f2fs's);
        // the file systems shared with Windows keep a name as it was given.
        facts.names.normalizes =
            facts.foldsCase && !facts.names.windowsNames() && normalizesNames(fd);
        close(fd);
    }
    return facts;
}

void FileSystemFacts::setRoots(const ListRoots* roots) {
    roots_ = roots;
    routeKnown_ = false;
    // Whatever was opened or read before may have changed since.
    renamer_.distrust();
    if (openFd_ >= 0) close(openFd_);
    openFd_ = -1;
    openName_.clear();
    names_.clear();
    namesRead_ = false;
    rowsInFolder_ = 0;
}

const HeldFolder* FileSystemFacts::rootFor(const ByteText& path) const {
    return roots_ ? roots_->rootFor(path.view()) : nullptr;
}

RenameFailure FileSystemFacts::route(const ByteText& oldPath, const ByteText& newPath) {
    const std::string_view oldFolder = folderOf(oldPath.view(), kPathSeparator);
    const std::string_view newFolder = folderOf(newPath.view(), kPathSeparator);
    // The answer depends on the two folders alone: rows that share them ask once.
    if (routeKnown_ && routeOld_ == oldFolder && routeNew_ == newFolder) return route_;
    routeOld_.assign(oldFolder);
    routeNew_.assign(newFolder);
    route_ = renamer_.wouldResolve(rootFor(oldPath), oldPath, newPath).failure;
    routeKnown_ = true;
    return route_;
}

bool FileSystemFacts::rootMoved(const ByteText& oldPath, const ByteText& newPath) {
    return rootFor(oldPath) && route(oldPath, newPath) == RenameFailure::RootMoved;
}

std::string FileSystemFacts::foldCase(std::string_view name) {
    return foldedName(gb18030ToUtf8(ByteText(name)).value);
}

std::string FileSystemFacts::normalized(std::string_view name) {
    const Converted<std::string> os = gb18030ToUtf8(ByteText(name));
    return os.exact ? utf8ToGb18030(nfcName(os.value)).value.bytes() : std::string(name);
}

std::string FileSystemFacts::osName(std::string_view name) {
    return gb18030ToUtf8(ByteText(name)).value;
}

int FileSystemFacts::openFolder(std::string_view folder) {
    if (openFd_ >= 0 && folder == openName_) return openFd_;
    if (openFd_ >= 0) close(openFd_);
    names_.clear();
    namesRead_ = false;
    rowsInFolder_ = 0;
    openName_.assign(folder);
    openFd_ = open(osFolder(openName_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return openFd_;
}

EntryFacts FileSystemFacts::entry(const ByteText& path) {
    EntryFacts facts;
    const Converted<std::string>& os = osPath(path);
    if (!os.exact || os.value.empty()) return facts;
    const std::size_t nameStart = folderOf(os.value, kPathSeparator).size();
    const int fd = openFolder(std::string_view(os.value).substr(0, nameStart));
    if (fd < 0) return facts;
    const char* name = os.value.c_str() + nameStart;
    // Rows in one folder come together: past a few of them, one read of the folder answers.
    if (!namesRead_ && ++rowsInFolder_ == kRowsBeforeReading) {
        namesRead_ = names_.read(fd, kMostNamesRead);
    }
    const FolderNames::Kind kind =
        namesRead_ && *name ? names_.kind(name) : FolderNames::Kind::Unknown;
    if (kind != FolderNames::Kind::Unknown) {
        facts.exists = kind != FolderNames::Kind::Missing;
        facts.notFile = kind == FolderNames::Kind::Folder;
        facts.link = kind == FolderNames::Kind::Link;
        // The owner matters only in a sticky folder, which is never read.
        facts.owned = true;
        return facts;
    }
    struct stat info;
    if (fstatat(fd, *name ? name : ".", &info, AT_SYMLINK_NOFOLLOW) != 0) return facts;
    facts.exists = true;
    facts.notFile = S_ISDIR(info.st_mode);
    facts.link = S_ISLNK(info.st_mode);
    facts.owned = euid_ == 0 || info.st_uid == euid_;
    return facts;
}

bool FileSystemFacts::routeThroughLink(const ByteText& oldPath, const ByteText& newPath) {
    // Without a root, a row in one folder is its own root: nothing lies below it.
    if (!rootFor(oldPath) &&
        folderOf(oldPath.view(), kPathSeparator) == folderOf(newPath.view(), kPathSeparator)) {
        return false;
    }
    return route(oldPath, newPath) == RenameFailure::PathThroughLink;
}

bool FileSystemFacts::caseOnly(const ByteText& oldPath, const ByteText& newPath) {
    return renamer_.wouldResolve(rootFor(oldPath), oldPath, newPath).caseOnly;
}

char FileSystemFacts::folderSeparator() const {
    return kPathSeparator;
}
