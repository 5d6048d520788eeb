// The word-processor view after its window changes size, and the wheel: the
// text laid out after a resize is the text laid out fresh at that size, the
// line at the top stays, the scroll range follows, the last line shows whole
// at the end, and the wheel scrolls by the system's lines per notch.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/common/file_types.h"
#include "modules/common/view_messages.h"
#include "modules/document/host/tests/view_host_fixture.h"

namespace {

using namespace wptest;
using zt::testing::RecordingHost;

// Paragraphs of words of different lengths, so that each width wraps them
// into other lines.
std::string Paragraphs(int n) {
    std::string s;
    for (int p = 0; p < n; ++p) {
        for (int w = 0; w < 30; ++w) s += std::string(static_cast<std::size_t>(2 + (p * 7 + w * 3) % 9), 'a' + (w % 26)) + " ";
        s += "end" + std::to_string(p) + "\r\n";
    }
    return s;
}

std::vector<std::uint32_t> ShownLineStarts(const DocContext* c) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < 200 && c->LineStarts[i] != 0; ++i) out.push_back(c->LineStarts[i]);
    if (out.empty() || c->LineStarts[0] == 0) out.insert(out.begin(), 0u);
    return out;
}

std::vector<std::uint32_t> Pages(const DocContext* c) {
    std::vector<std::uint32_t> out{c->PageStarts[0]};
    for (int i = 1; i < 8192 && c->PageStarts[i] != 0; ++i) out.push_back(c->PageStarts[i]);
    return out;
}

class ViewResizeTest : public ViewTest {
protected:
    static void SetUpTestSuite() { Start("resize"); }

    void Resize(HWND v, int width, int height) {
        MoveWindow(v, 0, 0, width, height, TRUE);
        Paint(v);
    }
    // A second view of the given size with the same document opened fresh.
    HWND FreshView(const std::string& path, int width, int height) {
        HWND fresh = host.CreateView("ZTVWPRO32");
        MoveWindow(fresh, 0, 0, width, height, TRUE);
        EXPECT_EQ(host.OpenFile(fresh, zt::ztAscii, path.c_str(), true), 1);
        Paint(fresh);
        return fresh;
    }
};

TEST_F(ViewResizeTest, AResizeLaysTheTextOutAsAFreshOpenAtThatSizeAndKeepsTheTopLine) {
    const std::string path = WriteTextFile("wp_resize.txt", Paragraphs(60));
    MoveWindow(view, 0, 0, 600, 300, TRUE);
    ASSERT_EQ(host.OpenFile(view, zt::ztAscii, path.c_str(), true), 1);
    Paint(view);
    SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
    Paint(view);
    const std::uint32_t top = c->LineStarts[0];
    ASSERT_GT(top, 0u);
    const int wideMax = VertMax(view);

    struct Size {
        const char* name;
        int width, height;
    };
    for (const Size& s : {Size{"narrower", 300, 300}, Size{"narrower and taller", 250, 420}, Size{"wider", 700, 250}}) {
        SCOPED_TRACE(s.name);
        Resize(view, s.width, s.height);
        HWND fresh = FreshView(path, s.width, s.height);
        DocContext* f = Record(fresh);
        EXPECT_EQ(c->WrapWidth, f->WrapWidth);
        EXPECT_EQ(c->LinesPerScreen, f->LinesPerScreen);
        EXPECT_EQ(Pages(c), Pages(f));
        EXPECT_EQ(VertMax(view), VertMax(fresh));
        // The line that was at the top is at the top still.
        const std::vector<std::uint32_t> shown = ShownLineStarts(c);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_LE(shown[0], top);
        EXPECT_GT(shown[1], top);
        // And the screen shows what the fresh view shows at that line.
        SendMessageA(fresh, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c->ScrollLine), 0);
        Paint(fresh);
        EXPECT_EQ(ShownLineStarts(c), ShownLineStarts(f));
        DestroyWindow(fresh);
    }
    Resize(view, 300, 300);
    EXPECT_GT(VertMax(view), wideMax) << "narrower lines are more lines";

    // Shrunk to nothing and back: the same layout, the same top line.
    const std::vector<std::uint32_t> before = Pages(c);
    const std::uint32_t shownTop = c->LineStarts[0];
    MoveWindow(view, 0, 0, 0, 0, TRUE);
    EXPECT_EQ(Pages(c), before);
    Resize(view, 300, 300);
    EXPECT_EQ(Pages(c), before);
    EXPECT_EQ(c->LineStarts[0], shownTop);
}

TEST_F(ViewResizeTest, AfterNarrowingEndReachesTheLastLineShownWhole) {
    const std::string text = Paragraphs(40);
    const std::string path = WriteTextFile("wp_resize_end.txt", text);
    MoveWindow(view, 0, 0, 900, 600, TRUE);
    ASSERT_EQ(host.OpenFile(view, zt::ztAscii, path.c_str(), true), 1);
    Paint(view);
    Resize(view, 260, 307);
    ASSERT_GT(VertMax(view), 0);
    SendMessageA(view, WM_KEYDOWN, VK_END, 0);
    RecordingHost::Pump();
    Paint(view);
    EXPECT_EQ(c->ScrollLine, VertMax(view));
    // The last line ("end39") is on a row that lies whole inside the view.
    const std::vector<std::uint32_t> shown = ShownLineStarts(c);
    const auto last = static_cast<std::uint32_t>(text.rfind("end39"));
    int row = -1;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] <= last && (i + 1 == shown.size() || shown[i + 1] > last)) row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    RECT rc{};
    GetClientRect(view, &rc);
    EXPECT_LE((row + 1) * c->LineHeight, rc.bottom) << "row " << row << " of a view " << rc.bottom << " high";
}

TEST_F(ViewResizeTest, TheFirstLayoutWrapsAtTheWidthLeftBesideTheScrollBar) {
    const std::string path = WriteTextFile("wp_first.txt", Paragraphs(60));
    MoveWindow(view, 0, 0, 500, 300, TRUE);
    ASSERT_EQ(host.OpenFile(view, zt::ztAscii, path.c_str(), true), 1);
    Paint(view);
    ASSERT_GT(VertMax(view), 0);
    RECT rc{};
    GetClientRect(view, &rc);
    EXPECT_EQ(c->WrapWidth, rc.right - 2) << "the client width with the bar shown";
    EXPECT_LT(rc.right, 500 - 2) << "the bar takes its width";
    const std::vector<std::uint32_t> pages = Pages(c);
    c->LineCount = 0xFFFF;
    Paint(view);
    EXPECT_EQ(Pages(c), pages) << "a count at the same width finds the same pages";
}

TEST_F(ViewResizeTest, TheWheelScrollsByTheSystemsLinesPerNotch) {
    const std::string path = WriteTextFile("wp_wheel.txt", NumberedLines(300));
    ASSERT_EQ(host.OpenFile(view, zt::ztAscii, path.c_str()), 1);
    Paint(view);
    UINT perNotch = 0;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0));
    ASSERT_GT(perNotch, 0u);
    SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(c->ScrollLine, static_cast<int>(perNotch));
    EXPECT_EQ(GetScrollPos(view, SB_VERT), static_cast<int>(perNotch));
    SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(c->ScrollLine, static_cast<int>(3 * perNotch));
    Paint(view);
    EXPECT_EQ(c->LineStarts[0], NumberedLines(300).find("line " + std::to_string(3 * perNotch) + "\r"));
    for (int i = 0; i < 10; ++i) SendMessageA(view, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(c->ScrollLine, 0) << "stops at the top";
}

}  // namespace
