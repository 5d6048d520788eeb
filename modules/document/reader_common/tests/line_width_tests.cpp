#include "modules/document/reader_common/line_width.h"

#include <gtest/gtest.h>

namespace {

TEST(LineWidth, AddsWidthsAndJumpsToTabStops) {
    std::array<std::int32_t, 256> widths{};
    widths['a'] = 7;
    widths[0xE9] = 11;  // characters above 127 take their own width
    doc::LineWidth lw;
    lw.Init(widths, 10);  // stops every 80 pixels
    EXPECT_EQ(lw.AddChar('a'), 7);
    EXPECT_EQ(lw.AddChar(0xE9), 18);
    EXPECT_EQ(lw.AddChar(static_cast<char>(0xE9)), 29);  // a signed char is taken unsigned
    EXPECT_EQ(lw.AddChar('\t'), 80);
    EXPECT_EQ(lw.AddChar('\t'), 160);
    lw.NewLine();
    EXPECT_EQ(lw.Running(), 0);
    EXPECT_EQ(lw.AddChar('\t'), 80);
    EXPECT_EQ(lw.TabStop(29), 8 * 10 * 29);
}

TEST(LineWidth, TabPastTheLastStopStays) {
    std::array<std::int32_t, 256> widths{};
    widths['x'] = 3000;
    doc::LineWidth lw;
    lw.Init(widths, 10);
    lw.AddChar('x');
    EXPECT_EQ(lw.AddChar('\t'), 3000);
}

}  // namespace
