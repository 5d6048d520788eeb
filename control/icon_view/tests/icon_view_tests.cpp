// The icon view through the real control under Wine: every image side by
// side at its size with its dimensions, a cursor's hot spot, cut and damaged
// copies shown as far as they go or refused.
#include "control/icon_view/icon_view.h"
#include "control/icon_view/tests/icon_writer.h"
#include "control/own_views/testing/own_view_fixture.h"

namespace {

using namespace ztview::testing;
using ztview::IconView;

class IconViewTest : public OwnViewTest {
protected:
    HWND Icons() const { return ViewWindow("ZTVICON32"); }
    RECT Place() const {
        RECT rc{};
        SendMessageA(Icons(), ztview::OWNM_GETCONTENTPLACE, 0, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
};

TEST_F(IconViewTest, ShowsEveryImageSideBySideWithItsSize) {
    view_->SetBackColor(0x00FF00);
    ASSERT_EQ(Show("two.ico", IconFile({{16, 24, 0xFF0000}, {32, 24, 0x0000FF}})), "FileChange");
    EXPECT_EQ(view_->FileType(), 4);
    ASSERT_NE(Icons(), nullptr);
    EXPECT_EQ(TextOf(Icons()), "Icon, 2 images: 16 x 16 (24 bits), 32 x 32 (24 bits)");
    const RECT place = Place();
    const Painted p = Paint(Icons());
    const int top = place.top + IconView::kMargin;
    const int first = place.left + IconView::kMargin, second = first + 16 + IconView::kGap;
    EXPECT_EQ(p.At(first + 8, top + 8), RGB(255, 0, 0));
    EXPECT_EQ(p.At(first + 8, top + 24), RGB(0, 255, 0));  // below the small one: the back
    EXPECT_EQ(p.At(second + 16, top + 16), RGB(0, 0, 255));
    EXPECT_EQ(p.At(second + 31, top + 31), RGB(0, 0, 255));
    EXPECT_EQ(p.At(second + 33, top + 16), RGB(0, 255, 0));
    // The labels are drawn under the images, in the back's place.
    bool labelInk = false;
    for (int x = second - 4; x < second + 36 && !labelInk; ++x)
        for (int y = top + 33; y < top + 50; ++y)
            if (p.At(x, y) != RGB(0, 255, 0)) labelInk = true;
    EXPECT_TRUE(labelInk);
}

TEST_F(IconViewTest, ACursorShowsItsHotSpot) {
    ASSERT_EQ(Show("arrow.cur", IconFile({{32, 1, 1}}, true)), "FileChange");
    EXPECT_EQ(view_->FileType(), 4);
    EXPECT_EQ(TextOf(Icons()), "Cursor, 1 image: 32 x 32 (1 bit) hot spot 5, 3");
    const RECT place = Place();
    const Painted p = Paint(Icons());
    EXPECT_EQ(p.At(place.left + IconView::kMargin + 10, place.top + IconView::kMargin + 10), RGB(255, 255, 255));
}

TEST_F(IconViewTest, CutAndDamagedFilesShowWhatTheyHoldOrALoadError) {
    Bytes two = IconFile({{16, 24, 0xFF0000}, {32, 24, 0x0000FF}});
    ASSERT_EQ(Show("cut.ico", Cut(two, two.size() - 10)), "FileChange");
    EXPECT_EQ(TextOf(Icons()), "Icon, 1 image: 16 x 16 (24 bits); 1 damaged image left out");
    Bytes many = two;
    SetU16(many, 4, 65535);
    EXPECT_EQ(Show("many.ico", many), "FileChange");
    EXPECT_EQ(TextOf(Icons()).rfind("Icon, 2 images: ", 0), 0u);

    EXPECT_EQ(Show("header.ico", Cut(two, 30)), "LoadError 3");
    EXPECT_EQ(Icons(), nullptr);
    EXPECT_EQ(Show("junk.ico", Bytes(100, 0x33)), "LoadError 3");
    EXPECT_EQ(Show("empty.cur", Bytes{}), "LoadError 3");
}

}  // namespace
