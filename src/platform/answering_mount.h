#pragma once

// Whether a call beneath the folder open at fd may reach a file system whose answers come from
// a process or over a network (FUSE, NFS, SMB...): the folder lies on one, or one is mounted
// below it. There a call can wait for good on a daemon that stopped or a server gone away.
// Asked of the kernel's own tables, never of the file system itself; true when they cannot tell.
bool mayWaitForAnswer(int fd);
