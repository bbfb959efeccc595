/*
 * Registers once a copy of SQLite's default VFS under its own name, changing only xFullPathname so
 * that an absolute path such as "/proc/self/fd/N/…" is used exactly as given; relative names still
 * go through the default VFS's own function.
 */
#include "platform/held_folder_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace {

constexpr const char* kVfsName = "vantorel-held-folder";

sqlite3_vfs heldVfs;
int (*ownFullPathname)(sqlite3_vfs*, const char*, int, char*) = nullptr;

int pathAsGiven(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    if (name[0] != '/') return ownFullPathname(vfs, name, size, out);
    // A name that cannot fit with its terminator in the size SQLite offers is refused with
    // SQLITE_CANTOPEN.
    if (std::strlen(name) >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
    sqlite3_snprintf(size, out, "%s", name);
    return SQLITE_OK;
}

}  // namespace

std::string heldFolderPath(int folder) {
    return "/proc/self/fd/" + std::to_string(folder);
}

const char* heldFolderVfs() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        const sqlite3_vfs* own = sqlite3_vfs_find(nullptr);
        if (!own) return;
        heldVfs = *own;
        heldVfs.zName = kVfsName;
        heldVfs.pNext = nullptr;
        ownFullPathname = own->xFullPathname;
        heldVfs.xFullPathname = pathAsGiven;
        sqlite3_vfs_register(&heldVfs, 0);
    });
    // Null when SQLite had no default VFS to copy.
    return ownFullPathname ? kVfsName : nullptr;
}
