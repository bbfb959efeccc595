#pragma once

struct stat;

// What a directory entry is, as the search and the walk tell it: a folder or not, and whether
// the entry itself is a symbolic link (a link to a folder counts as a folder, but is never
// entered).
struct EntryKind {
    bool directory = false;
    bool symlink = false;
};

// A link counts as what it points to, a broken link as a file. `own` is the entry's lstat; path
// is taken from dirFd.
EntryKind kindOf(const struct stat& own, int dirFd, const char* path);

// From d_type where the file system fills it in; an lstat where it does not, or for a link. An
// entry that vanished since it was read counts as a file: a rename of it fails.
EntryKind kindOf(unsigned char type, const char* name, int dirFd);
