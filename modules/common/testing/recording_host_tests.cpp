// The recording host answers a view window's questions and records its reports.
#include <gtest/gtest.h>
#include <windows.h>

#include "modules/common/protocol.h"
#include "modules/common/testing/recording_host.h"

namespace {

using zt::testing::RecordingHost;

// A small view window that behaves as the modules do: asks at creation,
// reports on demand, hands the mouse back.
struct Asked { LRESULT h, v, sel; LOGFONTA font; } g_asked;

// Stands in for a module's view. It asks its questions in WM_CREATE, so a test must set the host's
// answers before calling CreateView.
LRESULT CALLBACK FakeViewProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    HWND control = GetParent(w);
    switch (m) {
        case WM_CREATE:
            g_asked.h = SendMessageA(control, zt::VWM_WANTHSCROLL, 0, 0);
            g_asked.v = SendMessageA(control, zt::VWM_WANTVSCROLL, 0, 0);
            g_asked.sel = SendMessageA(control, zt::VWM_CANSELECT, 0, 0);
            // The answer is an address inside the host, so the font is copied and later changes to
            // the host's field do not reach it.
            g_asked.font = *reinterpret_cast<const LOGFONTA*>(SendMessageA(control, zt::VWM_GETFONT, 0, 0));
            return 0;
        case zt::VWM_OPENFILE:
            // 99 is this view's own signal to report an error.
            if ((wp & 0xFF) == 99) SendMessageA(control, zt::VWM_ERROR, zt::VERR_CANTOPEN, 0);
            // Answers 1 only when kind, word-wrap flag and path have all arrived, which checks how
            // OpenFile packs wParam.
            return (wp & 0xFF) == 1 && (wp >> 8) == 1 && lp != 0;
        case zt::VWM_SELECTALL:
            SendMessageA(control, zt::VWM_SELCHANGED, 1, 0);
            return 0;
        default:
            // Receiver and coordinate window are both the view, so the point comes through
            // unchanged.
            if (zt::IsHandedBackMouseMessage(m)) zt::HandMouseBack(w, control, w, m, wp, lp);
            return DefWindowProcA(w, m, wp, lp);
    }
}

class RecordingHostTest : public ::testing::Test {
protected:
    // Registered once for the suite, since the tests share the class.
    static void SetUpTestSuite() {
        ASSERT_TRUE(zt::RegisterGlobalViewClass(GetModuleHandleA(nullptr), "ZTVFAKE32", FakeViewProc));
    }
};

TEST_F(RecordingHostTest, AnswersTheQuestionsAskedAtCreation) {
    RecordingHost host;
    ASSERT_NE(host.Hwnd(), nullptr);
    // These values differ from the defaults, so matching results show that the fields are what
    // gets answered. The vertical scroll answer is left at its default of 1.
    host.wantHScroll = 0;
    host.canSelect = 7;
    host.font.lfHeight = -22;
    HWND view = host.CreateView("ZTVFAKE32");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(g_asked.h, 0);
    EXPECT_EQ(g_asked.v, 1);
    EXPECT_EQ(g_asked.sel, 7);
    EXPECT_EQ(g_asked.font.lfHeight, -22);
    EXPECT_STREQ(g_asked.font.lfFaceName, "Courier New");
    // One view was created and it asks only in WM_CREATE, so each question is counted once.
    EXPECT_EQ(host.AskedCount(zt::VWM_GETFONT), 1);
    EXPECT_EQ(host.AskedCount(zt::VWM_CANSELECT), 1);

    host.textColor = RGB(1, 2, 3);
    host.border = -2;
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(host.Hwnd(), zt::VWM_GETTEXTCOLOR, 0, 0)), RGB(1, 2, 3));
    // The host answers 65534 here; the cast to short gives -2 again.
    EXPECT_EQ(static_cast<short>(SendMessageA(host.Hwnd(), zt::VWM_GETBORDER, 0, 0)), -2);
}

TEST_F(RecordingHostTest, RecordsSelectionErrorsCellsAndTheMouse) {
    RecordingHost host;
    HWND view = host.CreateView("ZTVFAKE32");
    EXPECT_EQ(host.OpenFile(view, 1, "C:\\x.txt", true), 1);
    // The view reports the error while OpenFile is still waiting, so the record is there as soon
    // as the call returns.
    EXPECT_EQ(host.OpenFile(view, 99, "C:\\x.txt"), 0);
    EXPECT_EQ(host.errors, std::vector<int>{zt::VERR_CANTOPEN});

    SendMessageA(view, zt::VWM_SELECTALL, 0, 0);
    EXPECT_EQ(host.selChanged, std::vector<int>{1});

    host.cellsFilledAnswer = 5;
    // Goes the way a worksheet module does: it is given the child window and sends to that
    // window's parent, which is the host.
    EXPECT_EQ(SendMessageA(GetParent(host.Child()), zt::VWM_CELLSFILLED, 3, 1), 5);
    ASSERT_EQ(host.cellsFilled.size(), 1u);
    EXPECT_EQ(host.cellsFilled[0].first, 3u);

    // Sent to the view, which hands it to the host before its own default handling.
    SendMessageA(view, WM_RBUTTONUP, 0, MAKELPARAM(4, 9));
    ASSERT_EQ(host.mouse.size(), 1u);
    EXPECT_EQ(host.mouse[0].message, static_cast<UINT>(WM_RBUTTONUP));
    EXPECT_EQ(host.mouse[0].lParam, MAKELPARAM(4, 9));

    host.ClearRecords();
    EXPECT_TRUE(host.errors.empty() && host.selChanged.empty() && host.all.empty());
}

// A global, because the hook is a plain function pointer and its lambda can capture nothing.
int g_errorsSeenInHandler = 0;
TEST_F(RecordingHostTest, RunsTheErrorHookWhileTheMessageIsHandled) {
    RecordingHost host;
    host.onError = [](RecordingHost&, int code) { g_errorsSeenInHandler += code; };
    // SendMessageA returns only after the handler has finished, so the sum can be checked at once.
    SendMessageA(host.Hwnd(), zt::VWM_ERROR, zt::VERR_REFUSED, 0);
    EXPECT_EQ(g_errorsSeenInHandler, zt::VERR_REFUSED);
}

}  // namespace
