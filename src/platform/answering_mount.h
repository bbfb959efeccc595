#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class HeldFolder;

// Whether a call beneath the folder open at fd may reach a file system whose answers come from
// a process or over a network (FUSE, NFS, SMB...): the folder lies on one, or one is mounted
// below it. There a call can wait for good on a daemon that stopped or a server gone away.
// Asked of the kernel's own tables, never of the file system itself; true when they cannot tell.
bool mayWaitForAnswer(int fd);

// The type of the file system the folder open at fd lies on, as mountinfo names it ("ext4",
// "fuse.sshfs"); empty when it cannot be told.
std::string mountType(int fd);

// Which held folders lie on a disk that always answers, so that calls beneath them may be made
// on the window's thread: asked of the kernel once a folder (by its identity), until forget().
// No folder (a row held nowhere) is never taken to answer.
class AnsweringFolders {
public:
    bool answersInPlace(const HeldFolder* root);
    // Something may have been mounted in them since.
    void forget() { known_.clear(); }

private:
    std::map<std::pair<uint64_t, uint64_t>, bool> known_;
};
