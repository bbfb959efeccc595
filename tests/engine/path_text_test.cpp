#include "engine/path_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A rule writes text; the new path must not gain a step that climbs or stays, wherever the
// rule put it.
TEST(PathTextTest, AStepTheRuleMadeIsRefused) {
    struct Case {
        const char* oldPath;
        const char* newPath;
        RenameFailure expected;
    };
    const std::vector<Case> cases = {
        {"/s/IMG_../IMG_../home/IMG_.bash_login", "/s/../../home/.bash_login",
         RenameFailure::RuleMadeDotPart},
        {"/s/_x../a.jpg", "/s/../a.jpg", RenameFailure::RuleMadeDotPart},
        {"/s/sub/a.jpg", "/s/zz/../a.jpg", RenameFailure::RuleMadeDotPart},
        {"/s/sub/a.jpg", "/s/sub/..", RenameFailure::RuleMadeDotPart},
        {"/s/sub/a.jpg", "/s/sub/.", RenameFailure::RuleMadeDotPart},
        {"/s/sub/a.jpg", "/s/./sub/a.jpg", RenameFailure::RuleMadeDotPart},
        {"/s/sub/a.jpg", "/s/sub/", RenameFailure::InvalidName},
        {"/s/sub/a.jpg", "s/sub/a.jpg", RenameFailure::InvalidName},
        // Names that only look like steps are names.
        {"/s/sub/a.jpg", "/s/sub/..a.jpg", RenameFailure::None},
        {"/s/sub/a.jpg", "/s/sub/a...", RenameFailure::None},
        {"/s/sub/a.jpg", "/s/.../a.jpg", RenameFailure::None},
        {"/s/sub/a.jpg", "/s//sub/b.jpg", RenameFailure::None},
        // A step the listed path had at the same place is not the rule's.
        {"s/../a.jpg", "s/../b.jpg", RenameFailure::None},
        {"a.jpg", "b/a.jpg", RenameFailure::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ruleMadeStep(c.oldPath, c.newPath, '/'), c.expected) << c.newPath;
    }
}

TEST(PathTextTest, PathsAreTakenApartNeverSettled) {
    EXPECT_EQ(pathNames("/a//b/../c/", '/'),
              (std::vector<std::string_view>{"a", "b", "..", "c"}));
    EXPECT_EQ(folderOf("/a/b.txt", '/'), "/a/");
    EXPECT_EQ(folderOf("b.txt", '/'), "");
    struct Below {
        const char* path;
        const char* folder;
        const char* below;  // nullptr: not below
    };
    const std::vector<Below> cases = {
        {"/f/a/b", "/f", "a/b"},   {"/f/a/b", "/f/", "a/b"}, {"/fa/b", "/f", nullptr},
        {"/f", "/f", nullptr},     {"/x", "/", "x"},         {"/f/../g", "/f", "../g"},
        {"rel/a", "rel", "a"},
    };
    for (const Below& c : cases) {
        std::string_view below;
        const bool isBelow = pathBelow(c.path, c.folder, '/', &below);
        EXPECT_EQ(isBelow, c.below != nullptr) << c.path << " in " << c.folder;
        if (c.below && isBelow) {
            EXPECT_EQ(below, c.below) << c.path;
        }
    }
}

}  // namespace
