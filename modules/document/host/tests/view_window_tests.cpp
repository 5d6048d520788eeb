// The word-processor view window driven by messages, with the recording host.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modules/common/file_types.h"
#include "modules/common/view_messages.h"
#include "modules/document/host/tests/view_host_fixture.h"

namespace {

using namespace wptest;
using zt::testing::RecordingHost;

class ViewWindowTest : public ViewTest {
protected:
    static void SetUpTestSuite() { Start("view"); }
    // Opens `text` as a plain-text file and paints once.
    LRESULT OpenText(const std::string& name, const std::string& text, bool wrap = false) {
        LRESULT r = host.OpenFile(view, zt::ztAscii, WriteTextFile(name, text).c_str(), wrap);
        Paint(view);
        return r;
    }
};

TEST_F(ViewWindowTest, CreationAsksTheControlAndSetsUpTheRecord) {
    EXPECT_EQ(host.AskedCount(zt::VWM_WANTHSCROLL), 1);
    EXPECT_EQ(host.AskedCount(zt::VWM_WANTVSCROLL), 1);
    EXPECT_EQ(host.AskedCount(zt::VWM_CANSELECT), 1);
    EXPECT_GE(host.AskedCount(zt::VWM_GETFONT), 1);
    EXPECT_EQ(c->ViewWnd.value, view);
    EXPECT_TRUE(IsWindow(c->PaneWnd.value));
    EXPECT_TRUE(c->Buffer.value);
    EXPECT_EQ(c->HighHalf.value, c->Buffer.value + 4096);
    EXPECT_EQ(c->DocReady, 0);
    EXPECT_GE(c->LinesPerScreen, 1);
}

TEST_F(ViewWindowTest, ShortDocumentHasNoVerticalRange) {
    ASSERT_EQ(OpenText("wp_short.txt", NumberedLines(3)), 1);
    EXPECT_EQ(c->DocReady, 1);
    EXPECT_EQ(c->LineCount, 0);
    EXPECT_EQ(VertMax(view), 0);
    SendMessageA(view, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(c->ScrollLine, 0);
}

TEST_F(ViewWindowTest, ExactlyTwoScreensScrollOneScreen) {
    // The screen's line count once a document shows (with its scroll bars).
    ASSERT_EQ(OpenText("wp_two.txt", NumberedLines(200)), 1);
    const int lps = c->LinesPerScreen;
    ASSERT_EQ(OpenText("wp_two.txt", NumberedLines(2 * lps)), 1);
    EXPECT_EQ(VertMax(view), lps);
    ASSERT_EQ(OpenText("wp_two_nobreak.txt", NumberedLines(2 * lps, false)), 1);
    EXPECT_EQ(VertMax(view), lps - 1);
}

TEST_F(ViewWindowTest, LongLineAndWordWrapSetTheHorizontalRange) {
    ASSERT_EQ(OpenText("wp_long.txt", std::string(700, 'x') + "\r\n"), 1);
    EXPECT_EQ(HorzMax(view), 500 * c->AveCharWidth);
    EXPECT_EQ(c->LineCount, 0);
    // Right stops at -500 average widths.
    c->HorzOffset = -498 * c->AveCharWidth;
    for (int i = 0; i < 3; ++i) SendMessageA(view, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(c->HorzOffset, -500 * c->AveCharWidth);

    std::string words;
    for (int i = 0; i < 400; ++i) words += "word ";
    ASSERT_EQ(OpenText("wp_wrap.txt", words, true), 1);
    EXPECT_EQ(c->WordWrapOn, 1);
    EXPECT_EQ(HorzMax(view), 0);
    EXPECT_GT(c->LineCount, 0);  // the text wraps into many lines

    // Wrap already on: answers 1 and does not count again.
    c->LineCount = 1234;
    EXPECT_EQ(SendMessageA(view, zt::VWM_SETWORDWRAP, 1, 0), 1);
    EXPECT_EQ(c->LineCount, 1234);
    EXPECT_EQ(SendMessageA(view, zt::VWM_SETWORDWRAP, 0, 0), 1);
    EXPECT_EQ(c->LineCount, 0);  // one line of 2000 characters, cut at 500
}

TEST_F(ViewWindowTest, EndShowsTheLastScreenAndHomeTheFirst) {
    ASSERT_EQ(OpenText("wp_end.txt", NumberedLines(200)), 1);
    const int max = c->LineCount;
    ASSERT_GT(max, 0);
    SendMessageA(view, WM_KEYDOWN, VK_END, 0);
    RecordingHost::Pump();
    EXPECT_EQ(c->ScrollLine, max);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), max);
    Paint(view);
    EXPECT_EQ(c->TopPage * c->LinesPerScreen + c->PageLine, max);
    SendMessageA(view, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(c->TopPage, 0);
    EXPECT_EQ(c->PageLine, 0);
    EXPECT_EQ(c->ScrollLine, 0);
    Paint(view);
    EXPECT_EQ(c->LineStarts[0], 0u);
    EXPECT_EQ(c->LineStarts[1], 8u);  // "line 0\r\n"
}

TEST_F(ViewWindowTest, KeysAndScrollBarMoveByLinesAndScreens) {
    ASSERT_EQ(OpenText("wp_keys.txt", NumberedLines(300)), 1);
    const int lps = c->LinesPerScreen;
    SendMessageA(view, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(c->ScrollLine, 1);
    SendMessageA(view, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(c->ScrollLine, 1 + lps);
    EXPECT_EQ(c->TopPage, (1 + lps) / lps);
    SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50), 0);
    EXPECT_EQ(c->ScrollLine, 50);
    Paint(view);
    const std::string text = NumberedLines(300);
    EXPECT_EQ(c->LineStarts[0], text.find("line 50\r"));
    SendMessageA(view, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(c->ScrollLine, 49);
    SendMessageA(view, WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(c->ScrollLine, 49 - lps);
}

TEST_F(ViewWindowTest, AFontChangeKeepsTheLineNumber) {
    ASSERT_EQ(OpenText("wp_font.txt", NumberedLines(400)), 1);
    SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
    ASSERT_EQ(c->ScrollLine, 40);
    const int oldHeight = c->LineHeight;
    LOGFONTA bigger = host.font;
    bigger.lfHeight = host.font.lfHeight * 2;
    SendMessageA(view, zt::VWM_SETFONT, 0, reinterpret_cast<LPARAM>(&bigger));
    Paint(view);
    EXPECT_GT(c->LineHeight, oldHeight);
    EXPECT_EQ(c->ScrollLine, 40);
    EXPECT_EQ(c->TopPage * c->LinesPerScreen + c->PageLine, 40);
    const std::string text = NumberedLines(400);
    EXPECT_EQ(c->LineStarts[0], text.find("line 40\r"));
}

TEST_F(ViewWindowTest, ZoomMultipliesTheControlsFontHeight) {
    ASSERT_EQ(OpenText("wp_zoom.txt", NumberedLines(10)), 1);
    const int h1 = c->LineHeight;
    SendMessageA(view, zt::VWM_ZOOM, zt::VZOOM_3, 0);
    EXPECT_EQ(c->Zoom, 3);
    EXPECT_GT(c->LineHeight, 2 * h1);
    SendMessageA(view, zt::VWM_ZOOM, 306, 0);  // no zoom argument: the factor stays
    EXPECT_EQ(c->Zoom, 3);
    ASSERT_EQ(OpenText("wp_zoom.txt", NumberedLines(10)), 1);
    EXPECT_EQ(c->Zoom, 1);
}

TEST_F(ViewWindowTest, WriteAndWordLoadTheSameReaderFile) {
    const std::string path = WriteTextFile("wp_kind.txt", "some text\r\n");
    char loaded5[MAX_PATH] = {}, loaded27[MAX_PATH] = {};
    ASSERT_EQ(host.OpenFile(view, zt::ztWord, path.c_str()), 1);
    GetModuleFileNameA(c->Reader.value, loaded5, MAX_PATH);
    EXPECT_STREQ(reinterpret_cast<const char*>(SendMessageA(view, zt::VWM_GETTYPENAME, 0, 0)), "Microsoft Word");
    ASSERT_EQ(host.OpenFile(view, zt::ztWrite, path.c_str()), 1);
    GetModuleFileNameA(c->Reader.value, loaded27, MAX_PATH);
    EXPECT_STREQ(reinterpret_cast<const char*>(SendMessageA(view, zt::VWM_GETTYPENAME, 0, 0)), "Windows Write");
    EXPECT_STREQ(loaded5, loaded27);
    EXPECT_NE(std::string(loaded5).find("ZTWD32.DLL"), std::string::npos);
}

TEST_F(ViewWindowTest, OpensThatMustFail) {
    const std::string path = WriteTextFile("wp_fail.txt", "text");
    // A reader without one of its exports; no reader for the kind; a reader
    // file that is absent; a kind outside the tables.
    for (int kind : {int(zt::ztWordPerfect), int(zt::ztHex), int(zt::ztQaDos), int(zt::ztMci), 200}) {
        EXPECT_EQ(host.OpenFile(view, kind, path.c_str()), 0) << kind;
        EXPECT_EQ(c->Reader.value, nullptr) << kind;
        EXPECT_EQ(c->pLineLength.value, nullptr) << kind;
        EXPECT_EQ(c->DocReady, 0) << kind;
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(SendMessageA(view, zt::VWM_GETTYPENAME, 0, 0)), "");
    // A path longer than the record's field is refused.
    const std::string longPath = "C:\\" + std::string(300, 'a') + ".txt";
    EXPECT_EQ(host.OpenFile(view, zt::ztAscii, longPath.c_str()), 0);
    EXPECT_EQ(SendMessageA(view, zt::VWM_OPENFILE, zt::ztAscii, 0), 0);
}

TEST_F(ViewWindowTest, WithoutAReaderEveryMessageDoesNothing) {
    // Never opened, then after a failed open.
    for (int round = 0; round < 2; ++round) {
        LOGFONTA f = host.font;
        SendMessageA(view, zt::VWM_SETFONT, 0, reinterpret_cast<LPARAM>(&f));
        SendMessageA(view, zt::VWM_ZOOM, zt::VZOOM_2, 0);
        EXPECT_EQ(SendMessageA(view, zt::VWM_SETWORDWRAP, 1, 0), 1);
        SendMessageA(view, WM_KEYDOWN, VK_END, 0);
        SendMessageA(view, WM_KEYDOWN, VK_HOME, 0);
        SendMessageA(view, WM_KEYDOWN, VK_NEXT, 0);
        SendMessageA(view, WM_VSCROLL, SB_TOP, 0);
        SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
        SendMessageA(view, zt::VWM_COPY, 0, 0);
        SendMessageA(view, zt::VWM_SELECTALL, 0, 0);
        SendMessageA(view, zt::VWM_FIND, 0, reinterpret_cast<LPARAM>("x"));
        RecordingHost::Pump();
        Paint(view);
        EXPECT_EQ(c->ScrollLine, 0);
        EXPECT_EQ(c->SelActive, 0);
        EXPECT_TRUE(host.selChanged.empty());
        host.OpenFile(view, zt::ztWordPerfect, "C:\\nothing.txt");
    }
}

TEST_F(ViewWindowTest, EmptyAndVanishedFilesOpenWithoutHarm) {
    ASSERT_EQ(OpenText("wp_empty.txt", ""), 1);
    EXPECT_EQ(c->LineCount, 0);
    EXPECT_EQ(c->DataEnd, 0u);
    SendMessageA(view, WM_KEYDOWN, VK_END, 0);
    RecordingHost::Pump();
    EXPECT_EQ(c->ScrollLine, 0);

    ASSERT_EQ(OpenText("wp_gone.txt", NumberedLines(500)), 1);
    DeleteFileA((TempDir() + "wp_gone.txt").c_str());
    SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 300), 0);
    LOGFONTA f = host.font;
    SendMessageA(view, zt::VWM_SETFONT, 0, reinterpret_cast<LPARAM>(&f));
    Paint(view);
    EXPECT_FALSE(host.errors.empty());
    EXPECT_EQ(host.errors.front(), zt::VERR_CANTOPEN);
}

TEST_F(ViewWindowTest, TheTemporaryFileGoesAtTheNextOpenAndAtDestroy) {
    ASSERT_EQ(OpenText("wp_temp_doc.txt", "abc"), 1);
    const std::string first = WriteTextFile("wp_temp_1.tmp", "x");
    lstrcpynA(c->TempFile, first.c_str(), sizeof c->TempFile);  // as the Word reader leaves it
    ASSERT_EQ(OpenText("wp_temp_doc.txt", "abc"), 1);
    EXPECT_EQ(GetFileAttributesA(first.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_STREQ(c->TempFile, "");

    const std::string second = WriteTextFile("wp_temp_2.tmp", "y");
    lstrcpynA(c->TempFile, second.c_str(), sizeof c->TempFile);
    DestroyWindow(view);
    EXPECT_EQ(GetFileAttributesA(second.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ViewWindowTest, APrivateMessageItDoesNotHandleAnswersZero) {
    EXPECT_EQ(SendMessageA(view, zt::VWM_PLAY, 0, 0), 0);
    EXPECT_EQ(SendMessageA(view, zt::kWmUser + 999, 0, 0), 0);
}

TEST_F(ViewWindowTest, DestroyFreesTheRecord) {
    ASSERT_EQ(OpenText("wp_destroy.txt", "abc"), 1);
    HWND pane = c->PaneWnd.value;
    DestroyWindow(view);
    EXPECT_FALSE(IsWindow(pane));
    EXPECT_EQ(GetWindowLongA(view, 4), 0);  // the window is gone: nothing answers
}

}  // namespace
