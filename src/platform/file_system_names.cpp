#include "platform/file_system_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// statfs's f_type of the file systems whose names follow Windows' rules.
constexpr long kMsdosMagic = 0x4d44;      // FAT (vfat, msdos)
constexpr long kExfatMagic = 0x2011BAB0;  // exFAT
constexpr long kNtfsMagic = 0x5346544e;   // NTFS (ntfs3, ntfs)
constexpr long kCifsMagic = 0xFF534D42;   // SMB through cifs
constexpr long kSmb2Magic = 0xFE534D42;   // SMB2/3
constexpr long kSmbMagic = 0x517B;        // the old smbfs
constexpr long kFuseMagic = 0x65735546;

// The mount table's line of a mount: its device and its type and source.
struct MountLine {
    unsigned major = 0, minor = 0;
    std::string type, source;
};

std::optional<MountLine> mountLine(uint64_t mountId) {
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        uint64_t id = 0, parent = 0;
        std::string device;
        if (!(fields >> id >> parent >> device) || id != mountId) continue;
        MountLine mount;
        if (std::sscanf(device.c_str(), "%u:%u", &mount.major, &mount.minor) != 2) return mount;
        // Past the optional fields, " - " comes before the type and the source.
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos) return mount;
        std::istringstream rest(line.substr(dash + 3));
        rest >> mount.type >> mount.source;
        return mount;
    }
    return std::nullopt;
}

// The type udev found on a block device, where udev keeps its records.
std::string udevType(unsigned major, unsigned minor) {
    std::ifstream record("/run/udev/data/b" + std::to_string(major) + ":" + std::to_string(minor));
    std::string line;
    while (std::getline(record, line)) {
        if (line.rfind("E:ID_FS_TYPE=", 0) == 0) return line.substr(13);
    }
    return std::string();
}

// The type a block device's first sector names, when the device may be read and is the mount's.
std::string sectorType(const std::string& source, unsigned major, unsigned minor) {
    const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::string();
    struct stat info;
    unsigned char sector[512] = {};
    const bool read = fstat(fd, &info) == 0 && S_ISBLK(info.st_mode) &&
                      ::major(info.st_rdev) == major && ::minor(info.st_rdev) == minor &&
                      pread(fd, sector, sizeof sector, 0) == static_cast<ssize_t>(sizeof sector);
    close(fd);
    if (!read) return std::string();
    const auto at = [&](std::size_t offset, const char* text) {
        return std::memcmp(sector + offset, text, std::strlen(text)) == 0;
    };
    if (at(3, "EXFAT   ")) return "exfat";
    if (at(3, "NTFS    ")) return "ntfs";
    if (sector[510] == 0x55 && sector[511] == 0xAA && (at(54, "FAT") || at(82, "FAT32"))) {
        return "vfat";
    }
    return std::string();
}

// The FUSE mount's type as far as anything tells: its subtype, else its device's.
std::string fuseType(int dirFd) {
    struct statx info;
    if (statx(dirFd, "", AT_EMPTY_PATH, STATX_MNT_ID, &info) != 0 ||
        !(info.stx_mask & STATX_MNT_ID)) {
        return std::string();
    }
    const std::optional<MountLine> mount = mountLine(info.stx_mnt_id);
    if (!mount) return std::string();
    if (windowsFileSystemType(mount->type.c_str())) return mount->type;
    if (mount->type != "fuseblk" || mount->major == 0) return std::string();
    std::string type = udevType(mount->major, mount->minor);
    if (type.empty()) type = sectorType(mount->source, mount->major, mount->minor);
    return type;
}

bool tooLong(int dirFd, const std::string& name) {
    struct stat info;
    return fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENAMETOOLONG;
}

// The length's unit, told by looking up names no folder holds: a lookup past the limit is
// refused as too long. Where the file system does not check a lookup's length, bytes.
NameRules::Unit probedUnit(int dirFd, uint32_t longest) {
    // Past the limit in bytes: if this is not refused, the lookup tells nothing.
    if (!tooLong(dirFd, std::string(longest + 1, 'x'))) return NameRules::Unit::Bytes;
    // Past it in bytes, within it in characters: "文" is three bytes and one UTF-16 unit.
    std::string cjk;
    for (uint32_t i = 0; i < longest / 3 + 1; ++i) cjk += "\xE6\x96\x87";
    if (tooLong(dirFd, cjk)) return NameRules::Unit::Bytes;
    return NameRules::Unit::Utf16;
}

NameRules rulesFor(int dirFd) {
    struct statfs info;
    if (fstatfs(dirFd, &info) != 0) return NameRules();
    const uint32_t longest = info.f_namelen > 0 ? static_cast<uint32_t>(info.f_namelen) : 255;
    switch (info.f_type) {
        // Their disks hold 255 UTF-16 units a name; the kernel's FAT and exFAT give statfs the
        // bytes the longest name may take in any character set instead (765, 1530).
        case kMsdosMagic:
        case kExfatMagic:
        case kNtfsMagic:
            return windowsNameRules();
        // A share says what its server takes, in UTF-16 units on the wire.
        case kCifsMagic:
        case kSmb2Magic:
        case kSmbMagic:
            return windowsNameRules(std::min<uint32_t>(longest, 255));
        case kFuseMagic:
            if (windowsFileSystemType(fuseType(dirFd).c_str())) return windowsNameRules();
            break;
        default: {
            NameRules rules;
            rules.longest = longest;
            return rules;
        }
    }
    // A FUSE mount of another kind: as long as its lookups tell.
    NameRules rules;
    rules.longest = longest;
    rules.unit = probedUnit(dirFd, longest);
    return rules;
}

}  // namespace

bool windowsFileSystemType(const char* type) {
    std::string name(type);
    for (const char* prefix : {"fuseblk.", "fuse."}) {
        if (name.rfind(prefix, 0) == 0) name = name.substr(std::strlen(prefix));
    }
    for (const char* windows : {"vfat", "msdos", "fat", "fusefat", "exfat", "exfat-fuse", "ntfs",
                                "ntfs3", "ntfs-3g", "lowntfs-3g", "cifs", "smb3", "smbfs"}) {
        if (name == windows) return true;
    }
    return false;
}

NameRules fileSystemNameRules(int dirFd) {
    return rulesFor(dirFd);
}
