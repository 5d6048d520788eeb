// The metafile view through the real control under Wine: each format shown in
// a "ZTVWMF32" window with its information line and its red rectangle, a file
// cut short shown as far as it goes, a damaged one refused with a load error.
#include "control/metafile_view/tests/metafile_writer.h"
#include "control/own_views/testing/own_view_fixture.h"
#include "modules/common/view_messages.h"

namespace {

using namespace ztview::testing;

class MetafileViewTest : public OwnViewTest {};

TEST_F(MetafileViewTest, ShowsEachFormatAtItsSizeWithItsInformationLine) {
    struct Case { const char* name; Bytes bytes; const char* line; } cases[] = {
        {"plain.wmf", RedRectangleWmf(false), "Windows metafile, "},
        {"placed.wmf", RedRectangleWmf(true), "Placeable Windows metafile, 100 x 100 pixels, 6 records"},
        {"drawing.emf", RedRectangleEmf(), "Enhanced metafile, 100 x 100 pixels, 3 records"},
        {"placed.bin", RedRectangleWmf(true), "Placeable Windows metafile, 100 x 100 pixels, 6 records"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Show(c.name, c.bytes), "FileChange") << c.name;
        EXPECT_EQ(view_->FileType(), 17) << c.name;
        HWND view = ViewWindow("ZTVWMF32");
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_EQ(TextOf(view).rfind(c.line, 0), 0u) << TextOf(view);
        const Painted p = Paint(view);
        // The picture stands in the middle of the area above the line: red inside, white at its edge.
        const int cx = p.width / 2, cy = (p.height - 20) / 2;
        EXPECT_EQ(p.At(cx, cy), RGB(255, 0, 0)) << c.name;
        EXPECT_EQ(p.At(cx + 10, cy - 10), RGB(255, 0, 0)) << c.name;
    }
    // The placeable one on a green back: its white margin 5 pixels in from its left edge.
    view_->SetBackColor(0x00FF00);
    Show("placed.wmf", RedRectangleWmf(true));
    const Painted p = Paint(ViewWindow("ZTVWMF32"));
    const int cy = (p.height - 20) / 2;
    int left = 0;
    while (left < p.width && p.At(left, cy) == RGB(0, 255, 0)) ++left;
    EXPECT_EQ(left, (p.width - 100) / 2);
    EXPECT_EQ(p.At(left + 5, cy), RGB(255, 255, 255));
    EXPECT_EQ(p.At(left + 12, cy), RGB(255, 0, 0));
}

TEST_F(MetafileViewTest, ACutFileShowsWhatItHoldsAndADamagedOneIsALoadError) {
    Bytes wmf = RedRectangleWmf(true);
    EXPECT_EQ(Show("cut.wmf", Cut(wmf, wmf.size() - 4)), "FileChange");
    EXPECT_NE(TextOf(ViewWindow("ZTVWMF32")).find("cut short"), std::string::npos);
    Bytes emf = RedRectangleEmf();
    EXPECT_EQ(Show("cut.emf", Cut(emf, emf.size() - 8)), "FileChange");
    const Painted p = Paint(ViewWindow("ZTVWMF32"));
    EXPECT_EQ(p.At(p.width / 2, (p.height - 20) / 2), RGB(255, 0, 0));

    // A brush made at a handle far outside the table: left out before the player writes there.
    Bytes handle = RedRectangleEmf();
    SetU32(handle, 88 + 8, 0x00020001);
    EXPECT_EQ(Show("handle.emf", handle), "FileChange");
    EXPECT_NE(TextOf(ViewWindow("ZTVWMF32")).find("1 damaged left out"), std::string::npos);
    Paint(ViewWindow("ZTVWMF32"));

    EXPECT_EQ(Show("junk.wmf", Bytes(200, 0x55)), "LoadError 3");
    EXPECT_EQ(ViewWindow("ZTVWMF32"), nullptr);
    EXPECT_EQ(Show("empty.wmf", Bytes{}), "LoadError 3");
    EXPECT_EQ(Show("header.emf", Cut(emf, 60)), "LoadError 3");
}

TEST_F(MetafileViewTest, ZoomShowsItAtItsSizeTimesTheFactorWithScrollBars) {
    ASSERT_EQ(Show("placed.wmf", RedRectangleWmf(true)), "FileChange");
    HWND view = ViewWindow("ZTVWMF32");
    SendMessageA(view, zt::VWM_ZOOM, zt::VZOOM_5, 0);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(view, SB_VERT, &si);
    EXPECT_EQ(si.nMax, 499);
    const Painted p = Paint(view);
    EXPECT_EQ(p.At(p.width / 2, 200), RGB(255, 0, 0));
}

}  // namespace
