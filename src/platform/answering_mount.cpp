/*
 * Decides whether a held folder's file system may keep calls waiting on a far side. It takes the
 * folder's mount id from /proc/self/fdinfo, then reads /proc/self/mountinfo for that mount's type
 * and for any remote or FUSE mount lying below the folder. mountType gives the type text alone.
 * AnsweringFolders keeps each answer by device and inode, so mountinfo is read once per root.
 */
#include "platform/answering_mount.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/held_folder.h"

namespace {

// Any type beginning with "fuse" counts, whatever its subtype, as do the listed network and shared
// types.
bool answersFromAfar(const std::string& type) {
    if (type.rfind("fuse", 0) == 0) return true;
    static const std::array<const char*, 12> kRemote = {"nfs",       "nfs4",   "cifs",  "smb3",
                                                        "smbfs",     "9p",     "ceph",  "afs",
                                                        "glusterfs", "lustre", "ncpfs", "virtiofs"};
    for (const char* remote : kRemote) {
        if (type == remote) return true;
    }
    return false;
}

// The mount's number as /proc/self/fdinfo gives it; -1 when it cannot.
long mountOf(int fd) {
    std::ifstream info("/proc/self/fdinfo/" + std::to_string(fd));
    std::string line;
    while (std::getline(info, line)) {
        // "mnt_id:" is 7 characters; strtol skips the tab that follows it.
        if (line.rfind("mnt_id:", 0) == 0) return std::strtol(line.c_str() + 7, nullptr, 10);
    }
    return -1;
}

// A mount point as mountinfo writes it: blanks, tabs, newlines and backslashes in octal.
std::string unescaped(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Three octal digits must follow the backslash: "\040" becomes 32, a blank, and i skips
        // past the digits.
        if (field[i] == '\\' && i + 3 < field.size()) {
            text += static_cast<char>(std::strtol(field.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

}  // namespace

std::string mountType(int fd) {
    const long mount = mountOf(fd);
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    // With no mount id, no line is read and the type is empty.
    while (mount >= 0 && std::getline(mounts, line)) {
        std::istringstream fields(line);
        long id = -1;
        if (!(fields >> id) || id != mount) continue;
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos) break;
        std::istringstream rest(line.substr(dash + 3));
        std::string type;
        rest >> type;
        return type;
    }
    return std::string();
}

bool mayWaitForAnswer(int fd) {
    const long mount = mountOf(fd);
    char target[4096];
    const ssize_t length =
        readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    // When the mount or the folder's path cannot be found, the answer is true, as for a remote
    // mount.
    if (mount < 0 || length <= 0) return true;
    const std::string folder(target, static_cast<std::size_t>(length));
    // The trailing "/" keeps a mount at "/data2" from counting as below "/data".
    const std::string below = folder == "/" ? folder : folder + "/";
    std::ifstream mounts("/proc/self/mountinfo");
    if (!mounts) return true;
    bool found = false;
    std::string line;
    while (std::getline(mounts, line)) {
        // id, parent, major:minor, root, mount point, ... " - " type source options
        std::istringstream fields(line);
        long id = -1;
        std::string parent, device, root, point;
        if (!(fields >> id >> parent >> device >> root >> point)) continue;
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos) continue;
        std::istringstream rest(line.substr(dash + 3));
        std::string type;
        rest >> type;
        found = found || id == mount;
        if (!answersFromAfar(type)) continue;
        const std::string at = unescaped(point);
        // True when the folder's own mount is remote, or a remote mount sits anywhere below it,
        // where a walk from the folder could enter.
        if (id == mount || at.rfind(below, 0) == 0) return true;
    }
    // A mount id that mountinfo never lists also gives true.
    return !found;
}

bool AnsweringFolders::answersInPlace(const HeldFolder* root) {
    if (!root) return false;
    const std::pair<uint64_t, uint64_t> key(root->identity().device, root->identity().inode);
    auto known = known_.find(key);
    // The stored value is the negation: true means the folder answers in place.
    if (known == known_.end()) known = known_.emplace(key, !mayWaitForAnswer(root->fd())).first;
    return known->second;
}
