/*
 * Checks how a directory path is cut into levels, joined back from them, brought to its normal
 * form and told apart from text that names just a drive.
 */
#include "platform/controls/dir_path_model.h"

#include <gtest/gtest.h>

namespace {

TEST(DirPathModel, LevelsRunFromTheRootDown) {
    // A share's server and name together form one root level, a trailing backslash adds no level,
    // and an empty path has none.
    struct Case {
        const char* path;
        std::vector<std::string> levels;
    } cases[] = {
        {"C:\\", {"C:\\"}},
        {"c:\\Windows", {"C:\\", "Windows"}},
        {"C:\\a\\b\\", {"C:\\", "a", "b"}},
        {"Z:/tmp/x", {"Z:\\", "tmp", "x"}},
        {"\\\\srv\\share\\dir", {"\\\\srv\\share", "dir"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::DirectoryLevels(c.path), c.levels) << c.path;
}

TEST(DirPathModel, PathOfLevelsJoinsWithOneBackslash) {
    std::vector<std::string> levels = {"C:\\", "a", "b"};
    EXPECT_EQ(rt::PathOfLevels(levels, 1), "C:\\");
    EXPECT_EQ(rt::PathOfLevels(levels, 2), "C:\\a");
    EXPECT_EQ(rt::PathOfLevels(levels, 3), "C:\\a\\b");
    // A count past the three levels gives the whole path.
    EXPECT_EQ(rt::PathOfLevels(levels, 9), "C:\\a\\b");
}

TEST(DirPathModel, NormalPathKeepsTheRootsBackslashOnly) {
    EXPECT_EQ(rt::NormalDirectoryPath("c:"), "C:\\");
    EXPECT_EQ(rt::NormalDirectoryPath("c:\\"), "C:\\");
    EXPECT_EQ(rt::NormalDirectoryPath("c:\\dir\\\\"), "C:\\dir");
}

TEST(DirPathModel, DriveOnlyTexts) {
    EXPECT_TRUE(rt::IsDriveOnly("c:"));
    EXPECT_TRUE(rt::IsDriveOnly("c: [SYSTEM]"));
    // A backslash or a name after the colon makes the text a path; a bracketed label after a blank
    // does not.
    EXPECT_FALSE(rt::IsDriveOnly("c:\\"));
    EXPECT_FALSE(rt::IsDriveOnly("c:dir"));
    EXPECT_FALSE(rt::IsDriveOnly("dir"));
}

}  // namespace
