#include "windows/aview/aview_layout.h"

#include <gtest/gtest.h>

namespace {

aview::PaneState Sized(long w, long h, bool info = true) {
    aview::PaneState s;
    s.ClientWidth = w;
    s.ClientHeight = h;
    s.FileInfoOn = info;
    return s;
}

TEST(AViewLayout, RightPaneFollowsTheSplitAndTheListEndsWithTheView) {
    aview::PaneState s = Sized(10000, 6000);
    aview::LayoutPanes(s);
    EXPECT_EQ(s.ViewTop, 1245);
    EXPECT_EQ(s.ViewHeight, 6000 - 1245);
    EXPECT_EQ(s.ListHeight, 6000 - 2490);
    EXPECT_EQ(s.ViewLeft, 2100 + 90 + 60);
    EXPECT_EQ(s.ViewWidth, 10000 - 2250);
    EXPECT_EQ(s.LeftPaneWidth, 2055);  // unchanged while the split fits

    aview::PaneState off = Sized(10000, 6000, false);
    aview::LayoutPanes(off);
    EXPECT_EQ(off.ViewTop, 0);
    EXPECT_EQ(off.ViewHeight, 6000);
}

TEST(AViewLayout, NarrowingPastTheSplitMovesItTo85Percent) {
    aview::PaneState s = Sized(2000, 4000);
    aview::LayoutPanes(s);
    EXPECT_EQ(s.SplitLeft, 1700);
    EXPECT_EQ(s.LeftPaneWidth, 1640);
    EXPECT_EQ(s.ViewLeft, 1850);
    EXPECT_EQ(s.ViewWidth, 150);

    // A very narrow window gives no negative widths.
    aview::PaneState tiny = Sized(50, 100);
    aview::LayoutPanes(tiny);
    EXPECT_EQ(tiny.LeftPaneWidth, 0);
    EXPECT_EQ(tiny.ViewWidth, 0);
    // Lower than the panel: the view keeps its height and the list still ends where the view ends.
    EXPECT_EQ(tiny.ListHeight, 1245 + 2775 - 2490);
}

TEST(AViewLayout, DragLineKeepsItsDistanceFromBothSides) {
    EXPECT_EQ(aview::DragLinePosition(10, 9000, 75), 75);
    EXPECT_EQ(aview::DragLinePosition(8990, 9000, 75), 8925);
    EXPECT_EQ(aview::DragLinePosition(4000, 9000, 75), 4000);
}

TEST(AViewLayout, DroppingTheSplitSizesBothPanes) {
    aview::PaneState s = Sized(9000, 5000);
    aview::DropSplit(s, 4000);
    EXPECT_EQ(s.SplitLeft, 4000);
    EXPECT_EQ(s.LeftPaneWidth, 3940);
    EXPECT_EQ(s.ViewLeft, 4150);
    EXPECT_EQ(s.ViewWidth, 4850);
    aview::DropSplit(s, 8925);  // near the right edge: pulled back 30, never negative
    EXPECT_EQ(s.ViewLeft, 9075 - 30);
    EXPECT_EQ(s.ViewWidth, 0);
}

}  // namespace
