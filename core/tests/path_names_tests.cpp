#include <gtest/gtest.h>

#include "core/path_names.h"

using core::ParsePathName;
using core::SplitFileName;

TEST(SplitFileName, FindsExtensionAmongTheLastCharacters) {
    struct Case { std::string name; bool result; std::string extension; } cases[] = {
        {"README", true, ""},       {"R", true, ""},           {"LETTER.DOC", true, "DOC"},
        {"INDEX.HTML", true, "HTML"}, {"PHOTO.JPEG2", true, ""}, {"NAME.", true, ""},
        {"A.B", true, "B"},         {"AB.X", true, "X"},       {"A.BX", true, ""},
        {"FILE. TX", true, "TX"},   {"D:\\D.X\\AB", true, "X\\AB"}, {"D:\\DIR\\AB", true, ""},
    };
    for (auto& c : cases) {
        std::string name = c.name, ext = "old";
        EXPECT_EQ(SplitFileName(name, ext), c.result) << c.name;
        EXPECT_EQ(ext, c.extension) << c.name;
    }
}

TEST(SplitFileName, RejectsDirectoryEntriesAndKeepsExtension) {
    for (std::string name : {"", ".", ".."}) {
        std::string ext = "KEEP";
        EXPECT_FALSE(SplitFileName(name, ext)) << name;
        EXPECT_EQ(ext, "KEEP");
    }
}

TEST(SplitFileName, CutsTheNameAtItsFirstNul) {
    std::string name("X.TXT\0\0\0junk", 12), ext;
    EXPECT_TRUE(SplitFileName(name, ext));
    EXPECT_EQ(name, "X.TXT");
    EXPECT_EQ(ext, "TXT");
    std::string dotdot("..\0\0", 4);
    EXPECT_FALSE(SplitFileName(dotdot, ext));
}

TEST(ParsePathName, SplitsNameDirectoryAndExtension) {
    struct Case { std::string path, name, directory, extension; } cases[] = {
        {"D:\\DOCS\\LETTER.DOC", "LETTER.DOC", "D:\\DOCS\\", "DOC"},
        {"D:\\", "", "D:\\", ""},
        {"D:\\A.B\\FILE", "FILE", "D:\\A.B\\", ""},
        {"ARCHIVE.TAR.GZ", "ARCHIVE.TAR.GZ", "", "GZ"},
        {"  NOTES.TXT  ", "NOTES.TXT", "", "TXT"},
        {"C:\\X\\ Y.TXT ", " Y.TXT ", "C:\\X\\", "TXT"},
    };
    for (const auto& c : cases) {
        std::string name = "n", dir = "d", ext = "e";
        EXPECT_TRUE(ParsePathName(c.path, name, dir, ext)) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(dir, c.directory) << c.path;
        EXPECT_EQ(ext, c.extension) << c.path;
    }
    std::string name = "n", dir = "d", ext = "e";
    EXPECT_FALSE(ParsePathName("", name, dir, ext));
    EXPECT_EQ(name + dir + ext, "nde");
}
