// The word-processor view counts a long document's lines after its first
// page: the page shows at once, the count goes on between messages, and what
// needs lines not counted yet counts them at once. Driven by messages, with
// the recording host playing the control.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "modules/common/file_types.h"
#include "modules/common/view_messages.h"
#include "modules/document/host/tests/view_host_fixture.h"

namespace {

using namespace wptest;
using zt::testing::RecordingHost;

// More lines than are counted before the first page shows.
constexpr int kLongLines = 6000;

class ViewCountTest : public ViewTest {
protected:
    static void SetUpTestSuite() { Start("count"); }

    bool Counting() const { return wptest::Counting(view); }
    void PumpUntilCounted() { ASSERT_TRUE(wptest::PumpUntilCounted(view)) << "the count never ended"; }

    // Opens the long document, paints the first page and checks that the
    // count is still under way.
    void OpenLongAndPaint(const char* name, int lines = kLongLines) {
        text = NumberedLines(lines);
        path = WriteTextFile(name, text);
        ASSERT_EQ(host.OpenFile(view, zt::ztAscii, path.c_str()), 1);
        Paint(view);
        lps = c->LinesPerScreen;
        ASSERT_TRUE(Counting());
    }

    // The range a count in one go gives: every line less one screen, at most 32,767.
    int FinalRange(int lines) const { return std::min(lines - lps, 0x7FFF); }

    std::string text;
    std::string path;
    int lps = 0;
};

TEST_F(ViewCountTest, TheFirstPageIsPaintedWhileTheCountGoesOnAndEndsAtTheOneGoRange) {
    for (const int lines : {kLongLines, 40000}) {
        OpenLongAndPaint("wp_count_long.txt", lines);
        // The first lines are on the screen, the range is counted in part.
        EXPECT_EQ(c->LineStarts[0], 0u);
        EXPECT_EQ(c->LineStarts[1], text.find("line 1\r"));
        EXPECT_EQ(c->LineStarts[lps], text.find("line " + std::to_string(lps) + "\r"));
        const int partial = VertMax(view);
        EXPECT_GT(partial, 0) << "the bar shows from the first paint";
        EXPECT_LT(partial, FinalRange(lines));

        PumpUntilCounted();
        EXPECT_EQ(VertMax(view), FinalRange(lines)) << lines;
        EXPECT_EQ(c->LineCount, FinalRange(lines)) << lines;
        // Every screen's first line is in the page table, as a count in one go leaves it.
        for (int page = 1; page * lps < std::min(lines, 0x7FFF); page += 37)
            EXPECT_EQ(c->PageStarts[page], text.find("line " + std::to_string(page * lps) + "\r")) << page;
        EXPECT_EQ(c->ScrollLine, 0);
        EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
    }
}

TEST_F(ViewCountTest, EndAndTheBarsBottomAtOnceGoToTheTrueEnd) {
    for (const bool byBar : {false, true}) {
        OpenLongAndPaint("wp_count_end.txt");
        if (byBar) {
            SendMessageA(view, WM_VSCROLL, SB_BOTTOM, 0);
        } else {
            SendMessageA(view, WM_KEYDOWN, VK_END, 0);
        }
        EXPECT_FALSE(Counting()) << "the lines are counted at once";
        RecordingHost::Pump();
        EXPECT_EQ(c->ScrollLine, FinalRange(kLongLines)) << byBar;
        EXPECT_EQ(GetScrollPos(view, SB_VERT), FinalRange(kLongLines));
        Paint(view);
        const std::string last = "line " + std::to_string(kLongLines - 1) + "\r";
        EXPECT_EQ(c->LineStarts[lps - 1], text.find(last)) << "the last line ends the screen";
        SendMessageA(view, WM_KEYDOWN, VK_HOME, 0);
        Paint(view);
        EXPECT_EQ(c->LineStarts[0], 0u);
    }
}

TEST_F(ViewCountTest, ScrollingPastTheLinesCountedSoFarCountsThemAtOnce) {
    OpenLongAndPaint("wp_count_scroll.txt");
    const int partial = VertMax(view);
    // The thumb dropped at the partial end, then Down and Page Down from there.
    SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, partial), 0);
    EXPECT_EQ(c->ScrollLine, partial);
    EXPECT_EQ(VertMax(view), FinalRange(kLongLines)) << "a drag moves over the whole range";
    SendMessageA(view, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(c->ScrollLine, partial + 1);
    SendMessageA(view, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(c->ScrollLine, partial + 1 + lps);
    Paint(view);
    EXPECT_EQ(c->LineStarts[0], text.find("line " + std::to_string(partial + 1 + lps) + "\r"));

    // Page Down alone, on a fresh count, goes past the lines counted so far.
    OpenLongAndPaint("wp_count_pagedown.txt");
    const int counted = VertMax(view);
    for (int i = 0; i * lps <= counted; ++i) SendMessageA(view, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_GT(c->ScrollLine, counted);
    EXPECT_LE(c->ScrollLine, FinalRange(kLongLines));
}

TEST_F(ViewCountTest, FindingPastTheLinesCountedSoFarShowsTheFoundLine) {
    OpenLongAndPaint("wp_count_find.txt");
    const std::string wanted = "line " + std::to_string(kLongLines - 100) + "\r";
    const std::string needle = wanted.substr(0, wanted.size() - 1);
    EXPECT_EQ(SendMessageA(view, zt::VWM_FIND, 1, reinterpret_cast<LPARAM>(needle.c_str())), zt::VFIND_FOUND);
    EXPECT_EQ(VertMax(view), FinalRange(kLongLines));
    Paint(view);
    bool shown = false;
    for (int row = 0; row < lps; ++row) shown = shown || c->LineStarts[row] == text.find(wanted);
    EXPECT_TRUE(shown) << "the found line is on the screen";
}

TEST_F(ViewCountTest, AFontChangeDuringTheCountComesBackToTheSameLineNumber) {
    OpenLongAndPaint("wp_count_font.txt");
    SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5000), 0);
    ASSERT_EQ(c->ScrollLine, 5000);
    LOGFONTA bigger = host.font;
    bigger.lfHeight = host.font.lfHeight * 2;
    SendMessageA(view, zt::VWM_SETFONT, 0, reinterpret_cast<LPARAM>(&bigger));
    Paint(view);
    EXPECT_EQ(c->ScrollLine, 5000);
    EXPECT_EQ(c->TopPage * c->LinesPerScreen + c->PageLine, 5000);
    EXPECT_EQ(c->LineStarts[0], text.find("line 5000\r"));
    PumpUntilCounted();
    EXPECT_EQ(VertMax(view), kLongLines - c->LinesPerScreen);
    EXPECT_EQ(c->ScrollLine, 5000);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 5000);
}

TEST_F(ViewCountTest, AnotherDocumentOpenedDuringTheCountIsCountedAlone) {
    OpenLongAndPaint("wp_count_first.txt");
    const std::string shortText = NumberedLines(3 * lps);
    ASSERT_EQ(host.OpenFile(view, zt::ztAscii, WriteTextFile("wp_count_second.txt", shortText).c_str()), 1);
    EXPECT_FALSE(Counting()) << "the first document's count has stopped";
    Paint(view);
    EXPECT_FALSE(Counting()) << "a short document is counted at once";
    for (int i = 0; i < 20; ++i) {
        RecordingHost::Pump();
        Sleep(2);
    }
    EXPECT_EQ(VertMax(view), 2 * lps);
    EXPECT_EQ(c->PageStarts[1], shortText.find("line " + std::to_string(lps) + "\r"));
    EXPECT_EQ(c->PageStarts[3], static_cast<std::uint32_t>(shortText.size() - 1));
    EXPECT_EQ(c->PageStarts[4], 0u) << "nothing of the first document's pages is left";
}

TEST_F(ViewCountTest, ADocumentCutOrDeletedDuringTheCountEndsTheCount) {
    for (const bool deleted : {false, true}) {
        OpenLongAndPaint("wp_count_cut.txt");
        const int partial = VertMax(view);
        if (deleted) {
            ASSERT_TRUE(DeleteFileA(path.c_str()));
        } else {
            WriteTextFile("wp_count_cut.txt", NumberedLines(5));
        }
        host.ClearRecords();
        PumpUntilCounted();
        EXPECT_GE(VertMax(view), partial) << deleted;
        EXPECT_LE(VertMax(view), FinalRange(kLongLines)) << deleted;
        if (deleted) {
            EXPECT_TRUE(host.errors.empty()) << "a deleted document's count stops without an error";
        }
        Paint(view);  // and the view still paints
        EXPECT_EQ(c->LineStarts[0], 0u);
    }
}

TEST_F(ViewCountTest, ADestroyedViewCountsNoFurther) {
    OpenLongAndPaint("wp_count_destroyed.txt");
    DestroyWindow(view);
    for (int i = 0; i < 30; ++i) {
        RecordingHost::Pump();
        Sleep(2);
    }
    // A new view counts its own document from the start.
    view = host.CreateView("ZTVWPRO32");
    ASSERT_TRUE(view);
    c = Record(view);
    ASSERT_TRUE(c);
    OpenLongAndPaint("wp_count_after.txt");
    PumpUntilCounted();
    EXPECT_EQ(VertMax(view), FinalRange(kLongLines));
}

}  // namespace
