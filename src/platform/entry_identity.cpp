#include "platform/entry_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

namespace {

// statfs's f_type of every FUSE mount.
constexpr decltype(statfs::f_type) kFuseMagic = 0x65735546;

uint64_t nanoseconds(const struct statx_timestamp& t) {
    return static_cast<uint64_t>(t.tv_sec) * 1000000000ULL + t.tv_nsec;
}

uint64_t mixed(uint64_t hash, uint64_t part) {
    return (hash ^ part) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL;
}

}  // namespace

bool knownByLook(const RenameCalls& calls, int dirFd) {
    struct statfs system;
    return calls.fstatfs(dirFd, &system) == 0 && system.f_type == kFuseMagic;
}

EntryId identityOf(const struct statx& info, bool byLook, bool withNumber) {
    EntryId id;
    // Encoded as stat's st_dev, so that both calls name a device the same way.
    id.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    id.byLook = byLook;
    if (!byLook) {
        id.inode = info.stx_ino;
        // A new file may get the number of one deleted a moment ago; never its birth time.
        if (info.stx_mask & STATX_BTIME) id.birth = nanoseconds(info.stx_btime);
        return id;
    }
    uint64_t look = info.stx_mode;
    for (const uint64_t part :
         {uint64_t{info.stx_uid}, uint64_t{info.stx_size}, nanoseconds(info.stx_mtime),
          withNumber ? uint64_t{info.stx_ino} : nanoseconds(info.stx_ctime)}) {
        look = mixed(look, part);
    }
    id.inode = look;
    return id;
}

std::optional<EntryInfo> entryInfo(const RenameCalls& calls, int dirFd, const char* name,
                                   bool byLook) {
    struct statx info;
    if (calls.statx(dirFd, name, &info) != 0) return std::nullopt;
    return EntryInfo{identityOf(info, byLook), static_cast<mode_t>(info.stx_mode),
                     uint64_t{info.stx_size}};
}
