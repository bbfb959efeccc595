// A passthrough of one folder that waits a fixed time in every call it serves, as a NAS at the
// far end of a network does, serving calls on many threads at once (libfuse's multi-threaded
// loop: up to 10 at a time, its default; libfuse 3.14 prints that it ignores an unset
// max_threads, and keeps that default). It counts the calls it serves, per operation and in
// all, and on SIGUSR1 writes the counts to the file named by counts= (written beside it, then
// renamed over it, so that a reader never sees half of them).
//
//   delay_mount SOURCE MOUNTPOINT [-f] -o delay_ms=10,counts=/tmp/counts[,refuse_noreplace]
//
// refuse_noreplace fails every rename with flags with EINVAL, as sshfs and exFAT over FUSE do.
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <linux/fs.h>
#include <pthread.h>
#include <signal.h>
#include <stddef.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum Op {
    kGetattr,  // the high-level library serves a lookup with getattr too
    kAccess,
    kReadlink,
    kOpendir,
    kReaddir,
    kReleasedir,
    kMkdir,
    kUnlink,
    kRmdir,
    kSymlink,
    kRename,
    kLink,
    kChmod,
    kChown,
    kTruncate,
    kUtimens,
    kOpen,
    kCreate,
    kRead,
    kWrite,
    kFlush,
    kFsync,
    kRelease,
    kStatfs,
    kOpCount,
};

const char* const kOpNames[kOpCount] = {
    "getattr", "access",  "readlink", "opendir", "readdir", "releasedir", "mkdir",    "unlink",
    "rmdir",   "symlink", "rename",   "link",    "chmod",   "chown",      "truncate", "utimens",
    "open",    "create",  "read",     "write",   "flush",   "fsync",      "release",  "statfs",
};

struct Options {
    int delayMs = 0;
    int refuseNoreplace = 0;
    char* counts = nullptr;
    char* source = nullptr;
};

Options options;
int sourceFd = -1;
std::atomic<unsigned long long> calls[kOpCount];

// Every call counts and waits before it touches the folder below.
void enter(Op op) {
    calls[op].fetch_add(1, std::memory_order_relaxed);
    if (options.delayMs <= 0) return;
    struct timespec wait = {options.delayMs / 1000, (options.delayMs % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

// The path below the source folder: the library hands "/a/b", the *at calls want "a/b".
const char* below(const char* path) {
    while (*path == '/') ++path;
    return *path ? path : ".";
}

int fail() {
    return -errno;
}

void writeCounts(unsigned long long seq) {
    if (!options.counts) return;
    const std::string temp = std::string(options.counts) + ".tmp";
    FILE* out = std::fopen(temp.c_str(), "w");
    if (!out) return;
    unsigned long long total = 0;
    unsigned long long values[kOpCount];
    for (int i = 0; i < kOpCount; ++i) {
        values[i] = calls[i].load(std::memory_order_relaxed);
        total += values[i];
    }
    std::fprintf(out, "seq %llu\ntotal %llu\n", seq, total);
    for (int i = 0; i < kOpCount; ++i) std::fprintf(out, "%s %llu\n", kOpNames[i], values[i]);
    const bool written = std::fclose(out) == 0;
    if (written) std::rename(temp.c_str(), options.counts);
}

// SIGUSR1 is blocked in every thread (main blocks it before the library starts its own), so
// this thread alone takes it, outside any signal handler.
void* countsThread(void*) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGUSR1);
    unsigned long long seq = 0;
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) == 0 && signal == SIGUSR1) writeCounts(++seq);
    }
    return nullptr;
}

void* dmInit(struct fuse_conn_info*, struct fuse_config* cfg) {
    // No answer is kept in the kernel: every lookup, every stat reaches the daemon, as on a NAS
    // whose entries other clients change at any time.
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    // The inode numbers of the folder below, so that a program telling files apart by them sees
    // the same number on every look.
    cfg->use_ino = 1;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, countsThread, nullptr) == 0) pthread_detach(thread);
    return nullptr;
}

int dmGetattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    enter(kGetattr);
    const int r = fi ? fstat(static_cast<int>(fi->fh), st)
                     : fstatat(sourceFd, below(path), st, AT_SYMLINK_NOFOLLOW);
    return r == 0 ? 0 : fail();
}

int dmAccess(const char* path, int mask) {
    enter(kAccess);
    return faccessat(sourceFd, below(path), mask, 0) == 0 ? 0 : fail();
}

int dmReadlink(const char* path, char* buf, size_t size) {
    enter(kReadlink);
    const ssize_t n = readlinkat(sourceFd, below(path), buf, size - 1);
    if (n < 0) return fail();
    buf[n] = '\0';
    return 0;
}

int dmOpendir(const char* path, struct fuse_file_info* fi) {
    enter(kOpendir);
    const int fd = openat(sourceFd, below(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail();
    DIR* dir = fdopendir(fd);
    if (!dir) {
        const int error = errno;
        close(fd);
        return -error;
    }
    fi->fh = reinterpret_cast<uint64_t>(dir);
    return 0;
}

// Entries go out with their offsets, so that each readdir the kernel sends reaches this call
// (and waits) rather than being served from a list the library read at the first one.
int dmReaddir(const char*, void* buf, fuse_fill_dir_t filler, off_t offset,
              struct fuse_file_info* fi, enum fuse_readdir_flags) {
    enter(kReaddir);
    DIR* dir = reinterpret_cast<DIR*>(fi->fh);
    if (telldir(dir) != offset) seekdir(dir, offset);
    for (;;) {
        const long at = telldir(dir);
        errno = 0;
        const struct dirent* entry = readdir(dir);
        if (!entry) return errno ? -errno : 0;
        struct stat st;
        std::memset(&st, 0, sizeof st);
        st.st_ino = entry->d_ino;
        st.st_mode = static_cast<mode_t>(entry->d_type) << 12;
        if (filler(buf, entry->d_name, &st, telldir(dir), static_cast<fuse_fill_dir_flags>(0))) {
            seekdir(dir, at);
            return 0;
        }
    }
}

int dmReleasedir(const char*, struct fuse_file_info* fi) {
    enter(kReleasedir);
    closedir(reinterpret_cast<DIR*>(fi->fh));
    return 0;
}

int dmMkdir(const char* path, mode_t mode) {
    enter(kMkdir);
    return mkdirat(sourceFd, below(path), mode) == 0 ? 0 : fail();
}

int dmUnlink(const char* path) {
    enter(kUnlink);
    return unlinkat(sourceFd, below(path), 0) == 0 ? 0 : fail();
}

int dmRmdir(const char* path) {
    enter(kRmdir);
    return unlinkat(sourceFd, below(path), AT_REMOVEDIR) == 0 ? 0 : fail();
}

int dmSymlink(const char* target, const char* path) {
    enter(kSymlink);
    return symlinkat(target, sourceFd, below(path)) == 0 ? 0 : fail();
}

int dmRename(const char* from, const char* to, unsigned int flags) {
    enter(kRename);
    if (flags && options.refuseNoreplace) return -EINVAL;
    return syscall(SYS_renameat2, sourceFd, below(from), sourceFd, below(to), flags) == 0 ? 0
                                                                                          : fail();
}

int dmLink(const char* from, const char* to) {
    enter(kLink);
    return linkat(sourceFd, below(from), sourceFd, below(to), 0) == 0 ? 0 : fail();
}

int dmChmod(const char* path, mode_t mode, struct fuse_file_info* fi) {
    enter(kChmod);
    const int r =
        fi ? fchmod(static_cast<int>(fi->fh), mode) : fchmodat(sourceFd, below(path), mode, 0);
    return r == 0 ? 0 : fail();
}

int dmChown(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi) {
    enter(kChown);
    const int r = fi ? fchown(static_cast<int>(fi->fh), uid, gid)
                     : fchownat(sourceFd, below(path), uid, gid, AT_SYMLINK_NOFOLLOW);
    return r == 0 ? 0 : fail();
}

int dmTruncate(const char* path, off_t size, struct fuse_file_info* fi) {
    enter(kTruncate);
    if (fi) return ftruncate(static_cast<int>(fi->fh), size) == 0 ? 0 : fail();
    const int fd = openat(sourceFd, below(path), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return fail();
    const int r = ftruncate(fd, size) == 0 ? 0 : fail();
    close(fd);
    return r;
}

int dmUtimens(const char* path, const struct timespec tv[2], struct fuse_file_info* fi) {
    enter(kUtimens);
    const int r = fi ? futimens(static_cast<int>(fi->fh), tv)
                     : utimensat(sourceFd, below(path), tv, AT_SYMLINK_NOFOLLOW);
    return r == 0 ? 0 : fail();
}

int dmOpen(const char* path, struct fuse_file_info* fi) {
    enter(kOpen);
    const int fd = openat(sourceFd, below(path), fi->flags | O_CLOEXEC);
    if (fd < 0) return fail();
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int dmCreate(const char* path, mode_t mode, struct fuse_file_info* fi) {
    enter(kCreate);
    const int fd = openat(sourceFd, below(path), fi->flags | O_CREAT | O_CLOEXEC, mode);
    if (fd < 0) return fail();
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int dmRead(const char*, char* buf, size_t size, off_t offset, struct fuse_file_info* fi) {
    enter(kRead);
    const ssize_t n = pread(static_cast<int>(fi->fh), buf, size, offset);
    return n < 0 ? fail() : static_cast<int>(n);
}

int dmWrite(const char*, const char* buf, size_t size, off_t offset, struct fuse_file_info* fi) {
    enter(kWrite);
    const ssize_t n = pwrite(static_cast<int>(fi->fh), buf, size, offset);
    return n < 0 ? fail() : static_cast<int>(n);
}

int dmFlush(const char*, struct fuse_file_info*) {
    enter(kFlush);
    return 0;
}

int dmFsync(const char*, int dataOnly, struct fuse_file_info* fi) {
    enter(kFsync);
    const int fd = static_cast<int>(fi->fh);
    return (dataOnly ? fdatasync(fd) : fsync(fd)) == 0 ? 0 : fail();
}

int dmRelease(const char*, struct fuse_file_info* fi) {
    enter(kRelease);
    close(static_cast<int>(fi->fh));
    return 0;
}

int dmStatfs(const char*, struct statvfs* st) {
    enter(kStatfs);
    return fstatvfs(sourceFd, st) == 0 ? 0 : fail();
}

struct fuse_operations makeOperations() {
    struct fuse_operations ops;
    std::memset(&ops, 0, sizeof ops);
    ops.init = dmInit;
    ops.getattr = dmGetattr;
    ops.access = dmAccess;
    ops.readlink = dmReadlink;
    ops.opendir = dmOpendir;
    ops.readdir = dmReaddir;
    ops.releasedir = dmReleasedir;
    ops.mkdir = dmMkdir;
    ops.unlink = dmUnlink;
    ops.rmdir = dmRmdir;
    ops.symlink = dmSymlink;
    ops.rename = dmRename;
    ops.link = dmLink;
    ops.chmod = dmChmod;
    ops.chown = dmChown;
    ops.truncate = dmTruncate;
    ops.utimens = dmUtimens;
    ops.open = dmOpen;
    ops.create = dmCreate;
    ops.read = dmRead;
    ops.write = dmWrite;
    ops.flush = dmFlush;
    ops.fsync = dmFsync;
    ops.release = dmRelease;
    ops.statfs = dmStatfs;
    return ops;
}

#define DM_OPT(t, p) \
    { t, offsetof(Options, p), 1 }
const struct fuse_opt kOptionSpecs[] = {
    DM_OPT("delay_ms=%d", delayMs),
    DM_OPT("refuse_noreplace", refuseNoreplace),
    DM_OPT("counts=%s", counts),
    FUSE_OPT_END,
};

// The first word that is not an option is the source folder; the library takes the rest.
int takeSource(void* data, const char* arg, int key, struct fuse_args*) {
    Options* opts = static_cast<Options*>(data);
    if (key == FUSE_OPT_KEY_NONOPT && !opts->source) {
        opts->source = strdup(arg);
        return 0;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    struct fuse_args args = FUSE_ARGS_INIT(argc, argv);
    if (fuse_opt_parse(&args, &options, kOptionSpecs, takeSource) != 0) return 2;
    if (!options.source) {
        std::fprintf(stderr,
                     "usage: %s SOURCE MOUNTPOINT [-f] "
                     "-o delay_ms=N,counts=FILE[,refuse_noreplace]\n",
                     argv[0]);
        return 2;
    }
    sourceFd = open(options.source, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (sourceFd < 0) {
        std::perror(options.source);
        return 2;
    }
    if (options.counts && options.counts[0] != '/') {
        std::fprintf(stderr, "counts= wants an absolute path\n");
        return 2;
    }
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    const struct fuse_operations ops = makeOperations();
    const int status = fuse_main(args.argc, args.argv, &ops, nullptr);
    fuse_opt_free_args(&args);
    return status;
}
