/*
 * Adds five to the calling thread's nice value, found by its kernel thread id; nothing changes
 * when reading it fails.
 */
#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

void lowerThisThreadsPriority() {
    constexpr int kLower = 5;
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    // Cleared first because -1 is a valid priority.
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (errno != 0) return;
    setpriority(PRIO_PROCESS, thread, now + kLower);
}
