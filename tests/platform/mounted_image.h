#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform_fixture.h"

// A file system image on a loop device, mounted in a child of its own mount namespace so that
// the mount ends with it: exFAT through FUSE, NTFS through ntfs-3g, FAT through the kernel.
enum class ImageKind { Exfat, Ntfs, Fat };

// Why the kind cannot be mounted on this machine, or the empty text when it can be tried.
inline std::string imageUnavailable(ImageKind kind) {
    if (geteuid() != 0) return "mounting an image needs root";
    if (access("/dev/loop-control", R_OK | W_OK) != 0) return "no loop devices";
    const auto has = [](const char* command) {
        return std::system((std::string("command -v ") + command + " >/dev/null").c_str()) == 0;
    };
    switch (kind) {
        case ImageKind::Exfat:
            if (!has("mkfs.exfat") || !has("mount.exfat-fuse"))
                return "mkfs.exfat or mount.exfat-fuse (exfatprogs, exfat-fuse) is not installed";
            if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse";
            return "";
        case ImageKind::Ntfs:
            if (!has("mkfs.ntfs") || !has("ntfs-3g"))
                return "mkfs.ntfs or ntfs-3g is not installed";
            if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse";
            return "";
        case ImageKind::Fat:
            if (!has("mkfs.vfat")) return "mkfs.vfat (dosfstools) is not installed";
            if (std::system("grep -qw vfat /proc/filesystems") != 0)
                return "this kernel has no vfat driver (and no module to load)";
            return "";
    }
    return "unknown kind";
}

// Runs body(mounted folder) with a fresh image of the kind mounted; its exit code, or 90 when
// no private namespace could be had, 91 when the image could not be made or mounted.
inline int withMountedImage(ImageKind kind, const std::string& workFolder,
                            const std::function<int(const std::string&)>& body) {
    const std::string image = workFolder + "/image";
    const std::string mounted = workFolder + "/mounted";
    return runInChild([&] {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr))
            return 90;
        const std::string device = "\"$(cat '" + image + ".dev')\"";
        std::string make = "mkdir -p '" + mounted + "' && truncate -s 24M '" + image + "' && ";
        switch (kind) {
            case ImageKind::Exfat:
                make += "mkfs.exfat '" + image + "' >/dev/null 2>&1";
                break;
            case ImageKind::Ntfs:
                make += "mkfs.ntfs -F -Q '" + image + "' >/dev/null 2>&1";
                break;
            case ImageKind::Fat:
                make += "mkfs.vfat '" + image + "' >/dev/null 2>&1";
                break;
        }
        make += " && losetup -f --show '" + image + "' >'" + image + ".dev' && ";
        switch (kind) {
            case ImageKind::Exfat:
                make += "mount.exfat-fuse " + device + " '" + mounted + "'";
                break;
            case ImageKind::Ntfs:
                make += "ntfs-3g " + device + " '" + mounted + "'";
                break;
            case ImageKind::Fat:
                make += "mount -t vfat -o utf8 " + device + " '" + mounted + "'";
                break;
        }
        make += " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            std::system(("losetup -d " + device + " 2>/dev/null").c_str());
            return 91;
        }
        const int status = body(mounted);
        const std::string unmount = "umount '" + mounted + "'; losetup -d " + device;
        return std::system(unmount.c_str()) != 0 && status == 0 ? 92 : status;
    });
}
