#include "windows/common/window_place.h"

#include <gtest/gtest.h>

#include "core/settings_file.h"

namespace {

TEST(WindowPlace, SavedPlacesFitSixteenBitsAndReadBack) {
    struct Case {
        windows::WindowState state;
        double left, top, height, width;
        int16_t eLeft, eTop, eHeight, eWidth;
    } cases[] = {
        {windows::WindowState::Normal, 150, 300, 5200, 7700, 150, 300, 5200, 7700},
        {windows::WindowState::Normal, 57600, -40000, 64800, 32767.6, 32767, -32768, 32767, 32767},
        {windows::WindowState::Minimized, 1, 2, 3, 4, -1, -1, -1, -1},
        {windows::WindowState::Maximized, 1, 2, 3, 4, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        core::WindowPosition p = windows::SavedPlace(c.state, c.left, c.top, c.height, c.width);
        EXPECT_EQ(p.Left, c.eLeft);
        EXPECT_EQ(p.Top, c.eTop);
        EXPECT_EQ(p.Height, c.eHeight);
        EXPECT_EQ(p.Width, c.eWidth);
        // What is written reads back without an overflow.
        core::WindowPosition back;
        core::ParsePositionText(core::PositionText(p), back);
        EXPECT_EQ(back.Left, p.Left);
        EXPECT_EQ(back.Width, p.Width);
    }
}

TEST(WindowPlace, ARestoredSizeFitsTheFramesClientArea) {
    struct Case {
        const char* name;
        long width, height, clientWidth, clientHeight, eWidth, eHeight;
    } cases[] = {
        {"fits already", 7700, 5200, 12000, 8000, 7700, 5200},
        {"taller than the area", 7700, 9000, 12000, 6000, 7700, 6000},
        {"wider and taller", 15000, 9000, 12000, 6000, 12000, 6000},
        {"an area not known yet leaves it", 7700, 9000, 0, 0, 7700, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const windows::TwipsSize s = windows::FitIntoClient(c.width, c.height, c.clientWidth, c.clientHeight);
        EXPECT_EQ(s.width, c.eWidth);
        EXPECT_EQ(s.height, c.eHeight);
    }
}

}  // namespace
