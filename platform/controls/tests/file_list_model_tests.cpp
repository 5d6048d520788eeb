/*
 * Checks which attribute masks a file list filter lets through and how file names are ordered.
 */
#include "platform/controls/file_list_model.h"

#include <gtest/gtest.h>

namespace {

TEST(FileListModel, HiddenAndSystemFilesShowOnlyWhenAskedFor) {
    constexpr uint32_t R = 0x1, H = 0x2, S = 0x4, D = 0x10, A = 0x20, N = 0x80;
    rt::FileListFilter design;
    rt::FileListFilter all;
    all.Hidden = all.System = true;
    rt::FileListFilter readOnlyOnly;
    // R | A still shows here, so one permitted attribute is enough, while H | R stays out because
    // Hidden is off.
    readOnlyOnly.Archive = readOnlyOnly.Normal = false;
    struct Case {
        uint32_t attributes;
        const rt::FileListFilter& filter;
        bool shown;
    } cases[] = {
        {A, design, true},         {N, design, true},         {0, design, true},
        {R, design, true},         {H | A, design, false},    {S | A, design, false},
        {D, design, false},        {H | A, all, true},        {S, all, true},
        {D, all, false},           {A, readOnlyOnly, false},  {R | A, readOnlyOnly, true},
        {0, readOnlyOnly, false},  {H | R, readOnlyOnly, false},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::FileListShows(c.attributes, c.filter), c.shown) << c.attributes;
}

TEST(FileListModel, NamesSortWithLetterCaseIgnored) {
    std::vector<std::string> names = {"b.txt", "A.TXT", "a2.txt", "C.doc", "_x"};
    rt::SortFileNames(names);
    // The underscore (0x5F) lies between 'C' (0x43) and 'c' (0x63), so its place after "C.doc"
    // fits comparing letters as upper case.
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "a2.txt", "b.txt", "C.doc", "_x"}));
}

}  // namespace
