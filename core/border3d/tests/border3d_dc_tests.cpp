/*
 * Draws borders on memory canvases and on a real window, then checks single pixels. The
 * table-driven test turns a canvas into rows of letters and compares them with the rows in
 * border_cases, while the other two look at chosen corners and edges. The tests with fixed pixel
 * positions around a client first require 15 twips a pixel, the value the borders are built with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/border3d/border3d.h"
#include "core/border3d/tests/border_cases.h"
#include "platform/canvas/dc_canvas.h"
#include "platform/forms/win_controls.h"
#include "platform/testing/test_host_window.h"
#include "platform/twips.h"

namespace {

// Fills the canvas beforehand, so a pixel the border did not touch can be told from one drawn in a
// border colour.
constexpr COLORREF kUntouched = RGB(10, 20, 30);

char Letter(COLORREF c) {
    if (c == rt::ColorRefOf(border_cases::kHighlight)) return 'H';
    if (c == rt::ColorRefOf(border_cases::kShadow)) return 'S';
    if (c == rt::ColorRefOf(border_cases::kBackground)) return 'B';
    if (c == kUntouched) return '.';
    // A colour outside the known set shows up as a question mark in the failed comparison instead
    // of passing for another one.
    return '?';
}

// One string per pixel row, so a failure prints as a small picture of the border.
template <typename PixelAt>
std::vector<std::string> Letters(int width, int height, PixelAt pixel) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) row += Letter(pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

// The cases' pixels are for 15 twips a pixel, the screen's here.
bool FifteenTwipsAPixel() { return rt::TwipsPerPixelX() == 15 && rt::TwipsPerPixelY() == 15; }

TEST(CBorder3DOnAMemoryDc, EveryStyleDrawsItsPixels) {
    ASSERT_TRUE(FifteenTwipsAPixel());
    for (const border_cases::Case& c : border_cases::Cases()) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so pixels from one style cannot show up in the next.
        rt::MemoryCanvas container(14, 12, kUntouched), own(10, 8, kUntouched);
        border_cases::Client client(&container, &own);
        core::CBorder3D border(15, 15);
        border.SetClient(&client);
        // Set explicitly because styles 4, 6, 7 and 8 raise an error without a canvas. The cast
        // gives both branches of the conditional one common pointer type.
        border.SetCanvas(c.onClientItself ? static_cast<rt::Canvas*>(&own) : &container);
        border_cases::SetUp(border, c);
        border.Refresh();
        const rt::MemoryCanvas& drawn = c.onClientItself ? own : container;
        EXPECT_EQ(Letters(drawn.PixelWidth(), drawn.PixelHeight(), [&](int x, int y) { return drawn.Pixel(x, y); }),
                  border_cases::Expected(c));
    }
}

TEST(CBorder3DOnAMemoryDc, SystemColoursAreLookedUp) {
    rt::MemoryCanvas canvas(6, 6, kUntouched);
    core::CBorder3D border(15, 15);
    border.SetCanvas(&canvas);
    border.SetStyle3D(8);
    border.SetBevelWidth(1);
    // Six pixels are 90 twips; less one pixel that gives 75, so the ring lies on pixels 0 and 5.
    // The default outer bevel is raised and there is no inner one, so with a width of 1 pixel (2,
    // 2) stays untouched.
    border.SetWidth(6 * 15);
    border.SetHeight(6 * 15);
    border.Refresh();
    EXPECT_EQ(canvas.Pixel(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.Pixel(5, 5), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(2, 2), kUntouched);
}

// A real window: a child control on a top-level window, the border drawn
// on the window's DC around the child, and a panel inside the window itself.
TEST(CBorder3DOnAWindowDc, AroundAChildAndInsideTheWindow) {
    ASSERT_TRUE(FifteenTwipsAPixel());
    rt::TestHostWindow host(300, 200);
    ASSERT_TRUE(host) << "needs a display";
    // The child covers pixels 40 to 59 across and 30 to 39 down, so a one-pixel outline lies on
    // columns 39 and 60 and rows 29 and 40.
    HWND child = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 40, 30, 20, 10, host.Get(), nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    // The window is brought to the front and painted before the border is drawn: a later repaint
    // would erase the lines, and GetPixel cannot read covered parts of a window.
    SetWindowPos(host.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(host.Get());
    rt::WindowCanvas client(child);
    core::CBorder3D border(15, 15);
    border.Highlight = border_cases::kHighlight;
    border.Shadow = border_cases::kShadow;
    border.SetClient(&client);
    border.SetStyle3D(2);  // raised outline: no canvas set, so the child's parent
    border.Refresh();
    // Refresh has kept the canvas it chose through the child.
    ASSERT_NE(border.Canvas(), nullptr);
    HDC dc = GetDC(host.Get());
    EXPECT_EQ(GetPixel(dc, 39, 29), rt::ColorRefOf(border_cases::kHighlight));  // top left
    EXPECT_EQ(GetPixel(dc, 60, 29), rt::ColorRefOf(border_cases::kHighlight));  // top right
    EXPECT_EQ(GetPixel(dc, 39, 40), rt::ColorRefOf(border_cases::kHighlight));  // bottom left
    EXPECT_EQ(GetPixel(dc, 60, 40), rt::ColorRefOf(border_cases::kShadow));     // bottom right
    EXPECT_EQ(GetPixel(dc, 50, 40), rt::ColorRefOf(border_cases::kShadow));     // bottom edge
    EXPECT_EQ(GetPixel(dc, 60, 35), rt::ColorRefOf(border_cases::kShadow));     // right edge

    rt::WindowCanvas window(host.Get());
    // Deliberately not twips, so the check after Refresh shows that the old scale mode was given
    // back.
    window.SetScaleMode(rt::kScalePixels);
    core::CBorder3D panel(15, 15);
    panel.Highlight = border_cases::kHighlight;
    panel.Shadow = border_cases::kShadow;
    panel.SetClient(&window);
    panel.SetStyle3D(5);
    panel.SetBevelWidth(1);
    panel.Refresh();
    EXPECT_EQ(window.ScaleMode(), rt::kScalePixels);
    RECT inner{};
    GetClientRect(host.Get(), &inner);
    EXPECT_EQ(GetPixel(dc, 0, 0), rt::ColorRefOf(border_cases::kHighlight));
    // The right and bottom of a client rectangle are exclusive, so the last pixel is one less.
    EXPECT_EQ(GetPixel(dc, inner.right - 1, 0), rt::ColorRefOf(border_cases::kShadow));
    EXPECT_EQ(GetPixel(dc, inner.right - 1, inner.bottom - 1), rt::ColorRefOf(border_cases::kShadow));
    // The bottom line starts at the left edge and is drawn after the left one, so this corner is
    // Shadow. The pixel above it is still Highlight, which shows the line is one pixel thick.
    EXPECT_EQ(GetPixel(dc, 0, inner.bottom - 1), rt::ColorRefOf(border_cases::kShadow));
    EXPECT_EQ(GetPixel(dc, 0, inner.bottom - 2), rt::ColorRefOf(border_cases::kHighlight));
    ReleaseDC(host.Get(), dc);
}

}  // namespace
