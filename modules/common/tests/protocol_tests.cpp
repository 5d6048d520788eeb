// The shared protocol declarations as the modules and the control read them.
#include <gtest/gtest.h>

#include <string>

#include "modules/common/protocol.h"

namespace {

// Kinds are grouped by the class they share, so 8, 9, 21 and 26 all expect ZTVDBASE32.
TEST(ViewClassNames, EachKindNamesTheClassOfItsView) {
    struct Case { const char* name; std::initializer_list<int> kinds; } cases[] = {
        {"*Auto*", {0}},
        {"ZTVWPRO32", {1, 5, 6, 7, 18, 19, 20, 23, 27}},
        {"ZTVHEX32", {2}}, {"ZTVGRAPH32", {3}}, {"ZTVICON32", {4}},
        {"ZTVDBASE32", {8, 9, 21, 26}},
        {"ZTVSPRED32", {10, 11, 12, 15, 24, 25}},
        {"ZTVCOMP32", {13, 14}}, {"ZTVWAV32", {16}}, {"ZTVWMF32", {17}},
        {"ZTVFILT32", {22}}, {"ZTVTTFNT32", {28}},
        {"ZTVMWIN32", {29, 30, 31}}, {"ZTMCI32", {32}}, {"ZTGENERIC32", {33}},
    };
    int covered = 0;
    for (const auto& c : cases) {
        for (int k : c.kinds) {
            EXPECT_EQ(std::string(zt::ViewClassNames[k]), c.name) << "kind " << k;
            ++covered;
        }
    }
    // The lists hold 34 kinds, 0 to 33, so a kind added to the count without a row here fails the
    // test.
    EXPECT_EQ(covered, zt::kFileTypeCount);
    // -1 and 34 lie just outside the table and must give an empty string, not a read past its
    // ends.
    EXPECT_STREQ(zt::ViewClassName(-1), "");
    EXPECT_STREQ(zt::ViewClassName(34), "");
}

TEST(ViewMessages, NumbersFollowWmUser) {
    // The expected values are written out so that a changed offset shows: VWM_FITMEDIA is 0x400 +
    // 254 = 0x4FE.
    struct Case { unsigned message; unsigned hex; } cases[] = {
        {zt::VWM_FITMEDIA, 0x4FE}, {zt::VWM_OPENFILE, 0x530}, {zt::VWM_GETFONT, 0x53B},
        {zt::VWM_SELCHANGED, 0x542}, {zt::VWM_PRINT, 0x543}, {zt::VWM_CELLSFILLED, 0x547},
        {zt::VWM_GETTYPENAME, 0x54F}, {zt::VWM_ERROR, 0x555}, {zt::VWM_GETBORDER, 0x556},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message, c.hex);
}

TEST(ZoomArguments, OnlyTheFiveArgumentsGiveAFactor) {
    // 300 and 306 sit just outside the range; 303 gives 303 - 301 + 1 = 3.
    struct Case { int argument; int factor; } cases[] = {
        {300, 0}, {301, 1}, {303, 3}, {305, 5}, {306, 0}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(zt::ZoomFactor(c.argument), c.factor) << c.argument;
}

TEST(MouseHandBack, CoversMoveAndTheButtonMessagesOnly) {
    // 0x1FF and 0x207 are the neighbours of the inclusive range 0x200 to 0x206.
    EXPECT_FALSE(zt::IsHandedBackMouseMessage(0x1FF));
    for (unsigned m = 0x200; m <= 0x206; ++m) EXPECT_TRUE(zt::IsHandedBackMouseMessage(m));
    EXPECT_FALSE(zt::IsHandedBackMouseMessage(0x207));  // middle button
}

}  // namespace
