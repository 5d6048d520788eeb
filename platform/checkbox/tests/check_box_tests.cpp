#include <gtest/gtest.h>

#include "platform/checkbox/check_box.h"
#include "platform/testing/test_host_window.h"

namespace {

TEST(CheckBox, CodeAndClicksBothRaiseClick) {
    rt::TestHostWindow host;
    ASSERT_TRUE(host) << "needs a display";
    rt::CheckBox box;
    ASSERT_NE(box.Create(host.Get(), 5, "Read-Only"), nullptr);
    int clicks = 0;
    box.Click = [&] { ++clicks; };
    box.SetValue(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(SendMessageA(box.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    box.SetValue(1);  // no change, no click
    EXPECT_EQ(clicks, 1);
    SendMessageA(box.Handle(), BM_CLICK, 0, 0);  // as the user's click
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(box.Value(), 0);
}

}  // namespace
