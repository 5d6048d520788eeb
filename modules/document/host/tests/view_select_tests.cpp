// Selection, copy, find and print in the word-processor view, driven by messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "modules/common/file_types.h"
#include "modules/common/view_messages.h"
#include "modules/document/host/tests/view_host_fixture.h"

namespace {

using namespace wptest;
using zt::testing::RecordingHost;

class ViewSelectTest : public ViewTest {
protected:
    static void SetUpTestSuite() { Start("select"); }
    void Open(const std::string& name, const std::string& text) {
        ASSERT_EQ(host.OpenFile(view, zt::ztAscii, WriteTextFile(name, text).c_str()), 1);
        Paint(view);
    }
    LRESULT Find(const char* text, bool matchCase = false, UINT message = zt::VWM_FIND) {
        return SendMessageA(view, message, matchCase ? 1 : 0, reinterpret_cast<LPARAM>(text));
    }
    // Other test programs may hold the clipboard for a moment: both the copy
    // and the reading are tried again for a while.
    static bool ReadClipboard(std::string* text) {
        for (int attempt = 0; attempt < 40; ++attempt, Sleep(50)) {
            if (!OpenClipboard(nullptr)) continue;
            text->clear();
            if (HANDLE h = GetClipboardData(CF_TEXT)) {
                if (auto* p = static_cast<const char*>(GlobalLock(h))) {
                    *text = p;
                    GlobalUnlock(h);
                }
            }
            CloseClipboard();
            return true;
        }
        return false;
    }
    std::string CopyAndRead() {
        for (int attempt = 0; attempt < 40; ++attempt, Sleep(50)) {
            const std::size_t errors = host.errors.size();
            SendMessageA(view, zt::VWM_COPY, 0, 0);
            if (host.errors.size() != errors) {
                host.errors.resize(errors);  // the clipboard was busy
                continue;
            }
            std::string text;
            if (ReadClipboard(&text)) return text;
        }
        return "<clipboard busy>";
    }
    // Makes another window the clipboard's owner.
    void TakeClipboard() {
        for (int attempt = 0; attempt < 40 && !OpenClipboard(host.Child()); ++attempt) Sleep(50);
        EmptyClipboard();
        CloseClipboard();
    }
};

TEST_F(ViewSelectTest, SelectAllAndCopyPutTheWholeText) {
    Open("sel_abcd.txt", "ab\r\ncd");
    SendMessageA(view, zt::VWM_SELECTALL, 0, 0);
    EXPECT_EQ(host.selChanged, std::vector<int>{1});
    EXPECT_EQ(c->SelActive, 1);
    EXPECT_EQ(CopyAndRead(), "ab\r\ncd");
    EXPECT_TRUE(host.errors.empty());

    Open("sel_hello.txt", "Hello");
    EXPECT_EQ(c->SelActive, 0);  // a new document has no selection
    TakeClipboard();
    SendMessageA(view, zt::VWM_COPY, 0, 0);
    EXPECT_NE(GetClipboardOwner(), c->PaneWnd.value);  // nothing copied from the old marks
    SendMessageA(view, zt::VWM_SELECTALL, 0, 0);
    EXPECT_EQ(CopyAndRead(), "Hello");
}

TEST_F(ViewSelectTest, CopyOfManyBlankLinesIsWhole) {
    Open("sel_blank.txt", std::string(3000, '\n') + "end");
    SendMessageA(view, zt::VWM_SELECTALL, 0, 0);
    std::string want;
    for (int i = 0; i < 3000; ++i) want += "\r\n";
    EXPECT_EQ(CopyAndRead(), want + "end");
}

TEST_F(ViewSelectTest, CopyWhileAnotherWindowHoldsTheClipboardReportsIt) {
    Open("sel_busy.txt", "some text");
    SendMessageA(view, zt::VWM_SELECTALL, 0, 0);
    bool held = false;
    for (int attempt = 0; attempt < 40 && !(held = OpenClipboard(host.Child())); ++attempt) Sleep(50);
    ASSERT_TRUE(held);
    SendMessageA(view, zt::VWM_COPY, 0, 0);
    CloseClipboard();
    EXPECT_EQ(host.errors, std::vector<int>{zt::VERR_CLIPBOARD});
}

TEST_F(ViewSelectTest, AClickWithoutDragLeavesNoSelection) {
    Open("sel_click.txt", "hello world\r\nsecond line\r\n");
    SendMessageA(c->PaneWnd.value, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
    EXPECT_EQ(host.selChanged, std::vector<int>{0});
    EXPECT_EQ(c->SelActive, 0);
    ASSERT_FALSE(host.mouse.empty());
    EXPECT_EQ(host.mouse.front().message, static_cast<UINT>(WM_LBUTTONDOWN));
    // The pane sits at (0, 0) in the view, so the point is the same in both.
    EXPECT_EQ(host.mouse.front().lParam, MAKELPARAM(20, 5));
    EXPECT_EQ(c->SelAnchor.LineStart, 0u);
}

TEST_F(ViewSelectTest, AClickWithNoDocumentDoesNothing) {
    SendMessageA(c->PaneWnd.value, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
    EXPECT_TRUE(host.selChanged.empty());
    EXPECT_EQ(host.mouse.size(), 1u);
}

TEST_F(ViewSelectTest, FindGoesThroughTheHitsThenStartsOver) {
    Open("find_cat.txt", "cat dog cat");
    for (UINT message : {zt::VWM_FIND, zt::VWM_SEARCH}) {
        EXPECT_EQ(Find("cat", false, message), zt::VFIND_FOUND);
        EXPECT_EQ(c->FoundStart, 0u);
        EXPECT_EQ(c->FoundEnd, 3u);
        EXPECT_EQ(c->FindActive, 1);
        EXPECT_STREQ(c->SearchText, "cat");
        EXPECT_EQ(Find("cat", false, message), zt::VFIND_FOUND);
        EXPECT_EQ(c->FoundStart, 8u);
        EXPECT_EQ(Find("cat", false, message), zt::VFIND_NOMORE);
        EXPECT_EQ(c->FindActive, 0);
        EXPECT_STREQ(c->SearchText, "");
        EXPECT_EQ(Find("cat", false, message), zt::VFIND_FOUND);
        EXPECT_EQ(c->FoundStart, 0u);
        EXPECT_EQ(Find("", false, message), zt::VFIND_CLEARED);
    }
}

TEST_F(ViewSelectTest, FindCaseRetriesAndLineBreaks) {
    Open("find_mix.txt", "Hello aab\r\nworld");
    EXPECT_EQ(Find("HELLO", true), zt::VFIND_NOTFOUND);
    EXPECT_EQ(Find("HELLO", false), zt::VFIND_FOUND);
    EXPECT_EQ(Find("l"), zt::VFIND_FOUND);
    EXPECT_EQ(c->FoundStart, 2u);
    EXPECT_EQ(Find("l"), zt::VFIND_FOUND);  // the hit right after the last one
    EXPECT_EQ(c->FoundStart, 3u);
    EXPECT_EQ(Find("lo"), zt::VFIND_FOUND);
    EXPECT_EQ(c->FoundStart, 3u);
    EXPECT_EQ(Find("ab"), zt::VFIND_FOUND);
    EXPECT_EQ(c->FoundStart, 7u);
    EXPECT_EQ(Find("aab world"), zt::VFIND_FOUND);
    EXPECT_EQ(c->FoundStart, 6u);
    Paint(view);  // the highlight is drawn without harm
}

TEST_F(ViewSelectTest, EmptyTextClearsTheSearch) {
    Open("find_clear.txt", "one two");
    ASSERT_EQ(Find("two"), zt::VFIND_FOUND);
    EXPECT_EQ(Find(""), zt::VFIND_CLEARED);
    EXPECT_EQ(c->FindActive, 0);
    EXPECT_EQ(c->FoundStart, 0u);
    EXPECT_STREQ(c->SearchText, "");
    EXPECT_EQ(SendMessageA(view, zt::VWM_FIND, 0, 0), zt::VFIND_CLEARED);
    // A text that cannot be read is not found, and clears nothing.
    ASSERT_EQ(Find("two"), zt::VFIND_FOUND);
    EXPECT_EQ(SendMessageA(view, zt::VWM_FIND, 0, 16), zt::VFIND_NOTFOUND);
    EXPECT_EQ(c->FindActive, 1);
}

TEST_F(ViewSelectTest, ALongSearchTextStillAdvances) {
    const std::string word(70, 'q');
    Open("find_long.txt", word + " " + word + " " + word);
    EXPECT_EQ(Find(word.c_str()), zt::VFIND_FOUND);
    const std::uint32_t first = c->FoundStart;
    EXPECT_EQ(Find(word.c_str()), zt::VFIND_FOUND);
    EXPECT_GT(c->FoundStart, first);
}

TEST_F(ViewSelectTest, FindScrollsTheHitIntoTheMiddle) {
    std::string text = NumberedLines(300) + "needle\r\n" + NumberedLines(300);
    Open("find_far.txt", text);
    ASSERT_EQ(Find("needle"), zt::VFIND_FOUND);
    EXPECT_EQ(c->FoundStart, text.find("needle"));
    Paint(view);
    const int lps = c->LinesPerScreen;
    EXPECT_EQ(c->ScrollLine, 301 - lps / 2);
    bool shown = false;
    for (int row = 0; row < lps; ++row) shown |= c->LineStarts[row] == c->FoundStart;
    EXPECT_TRUE(shown);
}

TEST_F(ViewSelectTest, NothingHappensWithoutADocument) {
    EXPECT_EQ(Find("x"), zt::VFIND_NOTFOUND);
    SendMessageA(view, zt::VWM_COPY, 0, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hDC = dc;
    SendMessageA(view, zt::VWM_PRINT, 0, reinterpret_cast<LPARAM>(&pd));
    EXPECT_EQ(GetObjectType(dc), 0u);  // the device context was still deleted
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(ViewSelectTest, AFailedStartDocIsReportedAndTheDeviceContextDeleted) {
    Open("print_fail.txt", NumberedLines(10));
    HDC dc = CreateCompatibleDC(nullptr);  // not a printer: StartDoc fails
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hDC = dc;
    SendMessageA(view, zt::VWM_PRINT, 0, reinterpret_cast<LPARAM>(&pd));
    EXPECT_EQ(host.errors, std::vector<int>{zt::VERR_REFUSED});
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(c->Printing, 0);
    EXPECT_TRUE(IsWindowEnabled(view));
    SendMessageA(view, zt::VWM_CANCELPRINT, 0, 0);
    EXPECT_EQ(c->Printing, 0);
}

}  // namespace

namespace {

// What a timer does while the mouse-selection loop runs (the loop pumps it).
struct DuringSelection {
    bool postQuit = false;  // post WM_QUIT at the first tick instead
    bool drag = false;      // move the cursor to `dragTo` (in the pane), then let go
    POINT dragTo{};
    HWND pane = nullptr;
    const DocContext* record = nullptr;
    POINT press{10, 10};    // where the button goes down, in the pane
    HWND view = nullptr;
    std::string path;
    int ticks = 0;
    LRESULT openResult = -1;
    bool printDcDeleted = false;
    bool destroyed = false;
    bool watchCount = false;  // watch the view's scroll range for a while, then let go
    int rangeBefore = -1;
    bool rangeMoved = false;
};
DuringSelection* g_during = nullptr;

void PressLeftButton(bool down) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
}

VOID CALLBACK DuringSelectionTick(HWND, UINT, UINT_PTR id, DWORD) {
    DuringSelection& d = *g_during;
    ++d.ticks;
    if (d.drag) {
        if (d.ticks == 1) {
            POINT p = d.dragTo;
            ClientToScreen(d.pane, &p);
            SetCursorPos(p.x, p.y);
        }
        // Let go once the loop has seen the cursor on the second line.
        if (d.ticks >= 50 || (d.ticks > 1 && d.record && d.record->SelEnd.LineStart != 0)) PressLeftButton(false);
        return;
    }
    if (d.watchCount) {
        int lo = 0, hi = 0;
        GetScrollRange(d.view, SB_VERT, &lo, &hi);
        if (hi != d.rangeBefore) d.rangeMoved = true;
        if (d.ticks >= 15) PressLeftButton(false);
        return;
    }
    if (d.postQuit) {
        if (d.ticks == 1) PostQuitMessage(7);
        if (d.ticks > 50) PressLeftButton(false);
        return;
    }
    if (d.ticks == 1) {
        d.openResult = SendMessageA(d.view, zt::VWM_OPENFILE, zt::ztAscii, reinterpret_cast<LPARAM>(d.path.c_str()));
        HDC dc = CreateCompatibleDC(nullptr);
        PRINTDLGA pd{};
        pd.lStructSize = sizeof pd;
        pd.hDC = dc;
        SendMessageA(d.view, zt::VWM_PRINT, 0, reinterpret_cast<LPARAM>(&pd));
        d.printDcDeleted = GetObjectType(dc) == 0;
    } else if (d.ticks == 2) {
        DestroyWindow(d.view);
        d.destroyed = true;
    } else if (d.ticks >= 50) {
        // A safety net: the loop should have ended at the destroy already.
        PressLeftButton(false);
        KillTimer(nullptr, id);
    }
}

}  // namespace

// Holds the left button down over the pane and runs a mouse selection, with
// `d`'s timer ticking inside its loop. false when the display takes no
// synthetic presses.
bool SelectWhileTicking(RecordingHost& host, DocContext* c, DuringSelection& d) {
    g_during = &d;
    // The synthetic press goes to whatever window is under the cursor: put
    // this host above the others and away from where other tests place theirs.
    RECT was{};
    GetWindowRect(host.Hwnd(), &was);
    SetWindowPos(host.Hwnd(), HWND_TOPMOST, 620, 520, 0, 0, SWP_NOSIZE);
    struct PutBack {
        HWND w;
        RECT r;
        ~PutBack() {
            SetWindowPos(w, HWND_NOTOPMOST, r.left, r.top, 0, 0, SWP_NOSIZE);
            g_during = nullptr;
        }
    } putBack{host.Hwnd(), was};
    POINT p = d.press;
    ClientToScreen(c->PaneWnd.value, &p);
    SetCursorPos(p.x, p.y);
    PressLeftButton(true);
    Sleep(50);
    if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
        PressLeftButton(false);
        return false;
    }
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, DuringSelectionTick);
    SendMessageA(c->PaneWnd.value, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(d.press.x, d.press.y));
    KillTimer(nullptr, timer);
    PressLeftButton(false);
    return true;
}

TEST_F(ViewSelectTest, OpenPrintAndDestroyWaitForARunningSelection) {
    Open("sel_reentry.txt", NumberedLines(50));
    DuringSelection d;
    d.view = view;
    d.path = WriteTextFile("sel_reentry2.txt", "other");
    if (!SelectWhileTicking(host, c, d)) GTEST_SKIP() << "the display does not take synthetic button presses";
    RecordingHost::Pump();
    EXPECT_LT(d.ticks, 50);         // the loop ended once its window was destroyed
    EXPECT_EQ(d.openResult, 0);     // refused while the loop runs
    EXPECT_TRUE(d.printDcDeleted);  // a print is refused and its device context deleted
    EXPECT_TRUE(d.destroyed);
    EXPECT_FALSE(IsWindow(view));   // destroyed, its record freed when the loop ended
    EXPECT_TRUE(host.selChanged.empty());
}

TEST_F(ViewSelectTest, TheLineCountWaitsWhileASelectionRunsAndGoesOnAfterIt) {
    // A document long enough that its lines are still being counted after the first paint.
    Open("sel_count.txt", NumberedLines(40000));
    ASSERT_TRUE(Counting(view));
    DuringSelection d;
    d.watchCount = true;
    d.view = view;
    d.rangeBefore = VertMax(view);
    if (!SelectWhileTicking(host, c, d)) GTEST_SKIP() << "the display does not take synthetic button presses";
    EXPECT_GE(d.ticks, 15);
    EXPECT_FALSE(d.rangeMoved) << "the count laid lines out while the selection did";
    EXPECT_TRUE(PumpUntilCounted(view));
    EXPECT_EQ(VertMax(view), 0x7FFF);
}

TEST_F(ViewSelectTest, AQuitDuringASelectionEndsItAndStaysQueued) {
    Open("sel_quit.txt", NumberedLines(50));
    DuringSelection d;
    d.postQuit = true;
    d.view = view;
    if (!SelectWhileTicking(host, c, d)) GTEST_SKIP() << "the display does not take synthetic button presses";
    EXPECT_EQ(host.selChanged.size(), 1u);  // the selection ended normally
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_LT(d.ticks, 50);  // it ended at the quit, not when the button was let go
}

TEST_F(ViewSelectTest, DraggingSelectsFromThePressToTheRelease) {
    Open("sel_drag.txt", "line 0\r\nline 1\r\nline 2\r\n");
    const int w = c->AveCharWidth;
    const int h = c->LineHeight;
    ASSERT_GT(w, 0);
    DuringSelection d;
    d.drag = true;
    d.view = view;
    d.press = POINT{1, 1};
    // From the start of the first line to just before the third character of the second.
    d.dragTo = POINT{2 * w + w / 4, h + h / 2};
    d.pane = c->PaneWnd.value;
    d.record = c;
    if (!SelectWhileTicking(host, c, d)) GTEST_SKIP() << "the display does not take synthetic button presses";
    EXPECT_EQ(host.selChanged, std::vector<int>{1});
    EXPECT_EQ(c->SelActive, 1);
    EXPECT_EQ(c->SelAnchor.Offset, 0u);
    EXPECT_EQ(c->SelEnd.LineStart, 8u);
    EXPECT_EQ(c->SelEnd.Index, 2);
    EXPECT_EQ(CopyAndRead(), "line 0\r\nli");
}
