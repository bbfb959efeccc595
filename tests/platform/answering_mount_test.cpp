#include "platform/answering_mount.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// A folder of the test's own on the local disk answers; a descriptor that is no folder's cannot
// be told, and is taken as one that may not.
TEST(AnsweringMount, ALocalFolderAnswersAndAnUnknownDescriptorMayNot) {
    char folder[] = "/tmp/answering-mount-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const int fd = open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(mayWaitForAnswer(fd));
    close(fd);
    rmdir(folder);
    EXPECT_TRUE(mayWaitForAnswer(-1));
}

}  // namespace
