#include "platform/log_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/open_in_folder.h"
#include "platform/private_folder.h"

namespace {

bool canMakeEntriesIn(int folder) {
    return faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

std::pair<std::string, std::string> split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A folder of the program's own lies in a folder of the user's, never in a shared one.
int ownFolderParent(const LogPlace& place) {
    const int parent = ::open(split(place.folder).first.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat info;
    if (parent >= 0 && (fstat(parent, &info) != 0 || info.st_uid != geteuid())) {
        close(parent);
        return -1;
    }
    return parent;
}

bool isOwnLink(int folder, const char* name, const struct stat& same) {
    struct stat info;
    return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode) &&
           info.st_uid == geteuid() && info.st_dev == same.st_dev && info.st_ino == same.st_ino;
}

}  // namespace

int openLogFolder(const LogPlace& place, bool make) {
    switch (place.kind) {
        case LogPlaceKind::BesideProgram: {
            // Whoever can write the program's folder, or one above it, could rename any file of
            // the user's there to the log's name: the folder must be private all the way up.
            const int folder = ::open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folder >= 0 && !isPrivateFolder(folder)) {
                close(folder);
                return -1;
            }
            return folder;
        }
        case LogPlaceKind::StateFolder:
            return openPrivateFolder(place.folder, make);
        case LogPlaceKind::OwnFolder: {
            const int parent = ownFolderParent(place);
            if (parent < 0) return -1;
            const std::string name = split(place.folder).second;
            const int folder = openPrivateFolderIn(parent, name, make);
            close(parent);
            return folder;
        }
    }
    return -1;
}

int openLogIn(int folder, const std::string& name, bool create) {
    const char* at = name.c_str();
    // O_NONBLOCK: a FIFO put in the log's place after the look below must fail the open, not
    // wait for a reader.
    const int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY;
    struct stat entry;
    const bool exists = fstatat(folder, at, &entry, AT_SYMLINK_NOFOLLOW) == 0;
    const bool followLink = exists && S_ISLNK(entry.st_mode);
    // A folder, FIFO or device is no log, and is not even opened; another user's link is not
    // the user's choice.
    if (exists && !followLink && !S_ISREG(entry.st_mode)) return -1;
    if (followLink && entry.st_uid != geteuid()) return -1;
    if (!exists && !create) return -1;
    int fd = -1;
    bool created = false;
    if (followLink) {
        fd = openInFolder(folder, at, flags | (create ? O_CREAT : 0));
    } else {
        // O_EXCL tells a log made now, whose mode the umask must not decide, from an old one; a
        // name removed between the two opens is tried again.
        for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
            if (create) {
                fd = openInFolder(folder, at, flags | O_CREAT | O_EXCL | O_NOFOLLOW);
                created = fd >= 0;
                if (fd >= 0 || errno != EEXIST) break;
            }
            fd = openInFolder(folder, at, flags | O_NOFOLLOW);
            if (fd >= 0 || errno != ENOENT || !create) break;
        }
    }
    if (fd < 0) return -1;
    struct stat info;
    // Only a plain file can be cut back after a failed write; a second name would be another
    // file of the user's that someone could have linked here.
    const bool own = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
                     info.st_nlink == 1 && (!followLink || isOwnLink(folder, at, entry));
    if (!own) {
        close(fd);
        return -1;
    }
    if (created) fchmod(fd, 0600);
    return fd;
}

const LogPlace* forecastLogPlace(const LogLocation& places) {
    for (const LogPlace& place : places) {
        struct stat entry;
        if (place.kind != LogPlaceKind::BesideProgram && lstat(place.folder.c_str(), &entry) != 0 &&
            errno == ENOENT) {
            // A missing folder is made at the first record that goes there: a place if it can
            // be made (it is private once made).
            if (place.kind == LogPlaceKind::StateFolder) {
                if (couldBePrivateFolder(place.folder)) return &place;
                continue;
            }
            const int parent = ownFolderParent(place);
            const bool can = parent >= 0 && canMakeEntriesIn(parent);
            if (parent >= 0) close(parent);
            if (can) return &place;
            continue;
        }
        const int folder = openLogFolder(place, false);
        if (folder < 0) continue;
        bool takes;
        if (fstatat(folder, place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 &&
            errno == ENOENT) {
            takes = canMakeEntriesIn(folder);
        } else {
            const int log = openLogIn(folder, place.name, false);
            takes = log >= 0;
            if (log >= 0) close(log);
        }
        close(folder);
        if (takes) return &place;
    }
    return nullptr;
}
