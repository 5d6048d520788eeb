// The media view in a process where the MCI window library cannot be loaded
// (ctest disables it for this program): the view stays empty.
#include <gtest/gtest.h>
#include <windows.h>

#include "modules/common/protocol.h"
#include "modules/common/testing/recording_host.h"
#include "modules/media/tests/media_files.h"

namespace {

TEST(MediaViewWithoutMciTest, TheModuleLoadsButOpensNothing) {
    ASSERT_EQ(LoadLibraryA("msvfw32.dll"), nullptr) << "the MCI window library must be unavailable here";
    HMODULE module = LoadLibraryA(TARVEL_BIN_DIR_WIN "\\ZtMci32.dll");
    ASSERT_NE(module, nullptr) << "the module loads without it";
    {
        media_test::TempFile avi("ztmci_nomci.avi", media_test::TinyAvi(16, 16, 1));
        zt::testing::RecordingHost host;
        HWND view = host.CreateView("ZTMCI32");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(host.OpenFile(view, zt::ztMci, avi.Path().c_str()), 0);
        EXPECT_EQ(GetWindow(view, GW_CHILD), nullptr);
        for (UINT m : {zt::VWM_PLAY, zt::VWM_STOP, zt::VWM_PAUSE, zt::VWM_REWIND}) {
            EXPECT_EQ(SendMessageA(view, m, 0, 0), 0);
        }
        InvalidateRect(view, nullptr, TRUE);
        UpdateWindow(view);
        zt::testing::RecordingHost::Pump();
        EXPECT_TRUE(host.errors.empty());
        DestroyWindow(view);
    }
    EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
