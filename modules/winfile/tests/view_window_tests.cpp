// The Windows-file view window of ZtMwPa32.dll, driven by messages under a
// recording stand-in for the viewer control.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "modules/common/protocol.h"
#include "modules/common/testing/recording_host.h"
#include "modules/winfile/tests/exe_image_builder.h"
#include "modules/winfile/tests/win_test_files.h"
#include "modules/winfile/win_file_context.h"
#include "platform/win_handles.h"

using winfile::WinFileContext;
using winfile_test::TempFile;
using zt::testing::RecordingHost;

namespace {

// The view painted (WM_PAINT with a device context) into a bitmap of its client size.
class PaintedView {
public:
    // The bitmap has to be selected into the memory context before WM_PAINT is sent, because the
    // view draws straight into the context passed in wParam. The window itself is not looked at,
    // so the result does not depend on what covers it on screen.
    explicit PaintedView(HWND view) {
        GetClientRect(view, &client_);
        HDC screen = GetDC(view);
        memory_ = CreateCompatibleDC(screen);
        // Made from the window's context and not from memory_: a new memory context holds a
        // one-pixel monochrome bitmap, and a bitmap compatible with it would lose the colours that
        // Pixel compares.
        bitmap_ = CreateCompatibleBitmap(screen, client_.right, client_.bottom);
        ReleaseDC(view, screen);
        old_ = SelectObject(memory_, bitmap_);
        SendMessageA(view, WM_PAINT, reinterpret_cast<WPARAM>(memory_), 0);
    }
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back in
    // first.
    ~PaintedView() {
        SelectObject(memory_, old_);
        DeleteObject(bitmap_);
        DeleteDC(memory_);
    }
    PaintedView(const PaintedView&) = delete;
    PaintedView& operator=(const PaintedView&) = delete;
    // A client rectangle starts at 0,0, so its right edge is the width; the last valid x is
    // Width() - 1.
    int Width() const { return client_.right; }
    COLORREF Pixel(int x, int y) const { return GetPixel(memory_, x, y); }

private:
    RECT client_{};
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// The module is loaded once for the suite, while each test gets a new fixture with its own host,
// view and record. Tests send messages to the view and then check three places: the record, the
// clipboard and what the host recorded.
class ViewWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A failed assertion here only leaves s_module null, so SetUp checks it again before using
        // it.
        s_module = LoadLibraryA(TARVEL_BIN_DIR_WIN "\\ZtMwPa32.dll");
        ASSERT_NE(s_module, nullptr) << "ZtMwPa32.dll not found";
    }
    static void TearDownTestSuite() {
        if (s_module) FreeLibrary(s_module);
        s_module = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(s_module, nullptr);
        view_ = host_.CreateView("ZTVMWIN32");
        ASSERT_NE(view_, nullptr);
        // The step through void* keeps compilers from warning about a cast between unrelated
        // function pointer types.
        add_ = reinterpret_cast<winfile::AddStringItemProc>(
            reinterpret_cast<void*>(GetProcAddress(s_module, "AddStringItem")));
        ASSERT_NE(add_, nullptr);
    }
    void TearDown() override {
        // The view goes while host_ and the module still exist, since its window procedure needs
        // the module's code. IsWindow also covers a null view_ after a failed SetUp.
        if (IsWindow(view_)) DestroyWindow(view_);
    }

    // The window's extra bytes hold the record's address at offset 4. The reference is to the live
    // record, so a caller that keeps it sees the changes later messages make, and a test may write
    // fields to prepare a state. It is valid only while the view exists.
    WinFileContext& Context() const {
        return *reinterpret_cast<WinFileContext*>(static_cast<LONG_PTR>(GetWindowLongA(view_, 4)));
    }
    // Appends to the view's list through the exported function, without opening a file, so tests
    // can choose the exact lines.
    void AddLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) add_(&Context(), line.c_str());
    }
    // Reads the list back as a user would get it. This replaces both the view's selection and the
    // clipboard's contents, so a test that checks either must do so before calling it.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        // Through the clipboard: select all and copy.
        SendMessageA(view_, zt::VWM_SELECTALL, 0, 0);
        SendMessageA(view_, zt::VWM_COPY, 0, 0);
        const std::string text = ClipboardText();
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
    // The markers keep a clipboard that could not be opened apart from one without text. The data
    // handle still belongs to the clipboard, so it is locked for the copy and not freed; the lock
    // ends before the clipboard closes, as locals are destroyed in reverse order.
    static std::string ClipboardText() {
        rt::ScopedClipboard clipboard(nullptr);
        if (!clipboard.Open()) return "<closed>";
        HANDLE data = GetClipboardData(CF_TEXT);
        if (!data) return "<none>";
        rt::ScopedGlobalLock lock(data);
        return lock.Get() ? std::string(static_cast<const char*>(lock.Get())) : "<none>";
    }
    static void PutOnClipboard(const char* text) {
        rt::ScopedClipboard clipboard(nullptr);
        ASSERT_TRUE(clipboard.Open());
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
        {
            rt::ScopedGlobalLock lock(block);
            memcpy(lock.Get(), text, strlen(text) + 1);
        }
        SetClipboardData(CF_TEXT, block);
    }

    static HMODULE s_module;
    // Its counts and lists grow over the whole test, so expectations on them cover everything
    // since SetUp, creation of the view included.
    RecordingHost host_;
    HWND view_ = nullptr;
    winfile::AddStringItemProc add_ = nullptr;
};

HMODULE ViewWindowTest::s_module = nullptr;

}  // namespace

TEST_F(ViewWindowTest, AsksTheControlAtCreationAndKeepsItsRecord) {
    EXPECT_EQ(host_.AskedCount(zt::VWM_WANTHSCROLL), 1);
    EXPECT_EQ(host_.AskedCount(zt::VWM_WANTVSCROLL), 1);
    EXPECT_EQ(host_.AskedCount(zt::VWM_CANSELECT), 1);
    EXPECT_EQ(host_.AskedCount(zt::VWM_GETFONT), 1);
    const WinFileContext& context = Context();
    EXPECT_EQ(context.ViewWnd, view_);
    EXPECT_EQ(context.Zoom, 1);
    EXPECT_EQ(context.LineCount, 0);
    EXPECT_GT(context.LineHeight, 0);
    // For a fixed global block the handle is the address itself, which is why the two extra values
    // must be equal.
    EXPECT_EQ(GetWindowLongA(view_, 0), GetWindowLongA(view_, 4)) << "fixed memory: handle and address";
}

TEST_F(ViewWindowTest, OpensAProgramThroughItsChildModule) {
    TempFile file("winfile_view_dos.exe", exe_test::DosHeader(0x1C, 0).Bytes());
    EXPECT_EQ(host_.OpenFile(view_, zt::ztExe, file.Path().c_str()), 1);
    // Six lines, because the two empty separator lines count as well.
    EXPECT_EQ(Context().LineCount, 6);
    EXPECT_NE(Context().ChildModule, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(SendMessageA(view_, zt::VWM_GETTYPENAME, 0, 0))), "EXE Files");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Filename: \twinfile_view_dos.exe", "", "FileVersion: \tNot available",
                                                 "", "FileType: \tDOS executable", "FileSize: \t64 bytes"}));
}

TEST_F(ViewWindowTest, ASecondOpenShowsOnlyTheSecondFile) {
    TempFile first("winfile_first.exe", exe_test::DosHeader(0x1C, 0).Bytes());
    exe_test::NeImage ne;
    TempFile second("winfile_second.exe", ne.Build().Bytes());
    EXPECT_EQ(host_.OpenFile(view_, zt::ztExe, first.Path().c_str()), 1);
    EXPECT_EQ(host_.OpenFile(view_, zt::ztExe, second.Path().c_str()), 1);
    // The first file gives 6 lines and the second 12, so a list that was not cleared between the
    // opens would hold 18.
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Filename: \twinfile_second.exe");
    EXPECT_EQ(static_cast<int>(lines.size()), Context().LineCount);
    EXPECT_EQ(lines.size(), 12u);
}

TEST_F(ViewWindowTest, AMissingFileSendsOpenFailedAndShowsItsName) {
    EXPECT_EQ(host_.OpenFile(view_, zt::ztExe, "C:\\nowhere\\GONE.EXE"), 0);
    EXPECT_EQ(host_.errors, std::vector<int>{zt::VERR_OPENFAILED});
    // The one line is the file name, which is listed even though the open fails.
    EXPECT_EQ(Context().LineCount, 1);
}

TEST_F(ViewWindowTest, KindsWithoutAChildAnswerZeroWithAnEmptyList) {
    for (int kind : {int{zt::ztPif}, int{zt::ztGrp}, int{zt::ztWord}, 0, 31 + 1, 0xFF}) {
        // A line is added in every round, so the count of 0 below shows that an open without a
        // child still clears the list.
        AddLines({"left over"});
        EXPECT_EQ(host_.OpenFile(view_, kind, "C:\\x.pif"), 0) << kind;
        EXPECT_EQ(Context().LineCount, 0) << kind;
        EXPECT_EQ(Context().ChildModule, nullptr) << kind;
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(SendMessageA(view_, zt::VWM_GETTYPENAME, 0, 0)), "");
}

TEST_F(ViewWindowTest, CopiesTheSelectedLinesWithLineEnds) {
    AddLines({"a", "b\tc", "d"});
    // Both ends of a selection are included: 1 to 2 of these three lines copies "b\tc" and "d".
    // The tab is kept and the last line gets a line end too.
    Context().SelStart = 1;
    Context().SelEnd = 2;
    SendMessageA(view_, zt::VWM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "b\tc\r\nd\r\n");
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(ViewWindowTest, CopyWithoutASelectionCopiesNothing) {
    AddLines({"a", "b"});
    // Known text goes in first, so the test notices a copy that empties the clipboard without
    // putting anything there.
    PutOnClipboard("untouched");
    SendMessageA(view_, zt::VWM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "untouched");
}

TEST_F(ViewWindowTest, SelectAllSelectsEveryLineAndTellsTheControl) {
    AddLines({"a", "b", "c"});
    SendMessageA(view_, zt::VWM_SELECTALL, 0, 0);
    EXPECT_EQ(Context().SelStart, 0);
    // SelEnd is the index of the last selected line and not one past it, so three lines give 2.
    EXPECT_EQ(Context().SelEnd, 2);
    EXPECT_EQ(host_.selChanged, std::vector<int>{1});
}

TEST_F(ViewWindowTest, PageDownEndAndTheHorizontalStop) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) lines.push_back("line " + std::to_string(i));
    AddLines(lines);
    UpdateWindow(view_);
    InvalidateRect(view_, nullptr, TRUE);
    UpdateWindow(view_);
    WinFileContext& context = Context();
    const int page = context.LinesPerPage;
    ASSERT_GT(page, 1);
    ASSERT_LT(page, 100);

    SendMessageA(view_, WM_KEYDOWN, VK_NEXT, 0);
    // A whole page is moved only if that does not pass the last top line, so this needs a page of
    // at most 50 lines.
    EXPECT_EQ(context.TopLine, page);
    SendMessageA(view_, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(context.TopLine, 100 - page);
    SendMessageA(view_, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(context.TopLine, 100 - page) << "no page beyond the end";
    SendMessageA(view_, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(context.TopLine, 100 - page);
    SendMessageA(view_, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(context.TopLine, 0);
    SendMessageA(view_, WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(context.TopLine, 0);

    // Each key press moves one column and the offset goes negative to the right, so 200 presses
    // run into the stop at -120.
    for (int i = 0; i < 200; ++i) SendMessageA(view_, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(context.HorzOffset, -120);
    SendMessageA(view_, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(context.HorzOffset, -119);
    SendMessageA(view_, WM_HSCROLL, SB_PAGELEFT, 0);
    // A page to the left is 24 columns: -119 + 24 = -95. Ten more would move 240 columns, so they
    // must stop at 0.
    EXPECT_EQ(context.HorzOffset, -95);
    for (int i = 0; i < 10; ++i) SendMessageA(view_, WM_HSCROLL, SB_PAGELEFT, 0);
    EXPECT_EQ(context.HorzOffset, 0);

    SendMessageA(view_, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50), 0);
    EXPECT_EQ(context.TopLine, 50);
    SendMessageA(view_, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(context.TopLine, std::min(50 + page, 100 - page));
}

TEST_F(ViewWindowTest, TheWheelScrollsByTheSystemsLinesPerNotchWithinTheLines) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) lines.push_back("line " + std::to_string(i));
    AddLines(lines);
    UpdateWindow(view_);
    WinFileContext& context = Context();
    const int page = context.LinesPerPage;
    ASSERT_GT(page, 1);
    // Lines per notch is a setting of the user's system, so the expected position is read from
    // there and not fixed in the test.
    UINT perNotch = 0;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0));
    ASSERT_GT(perNotch, 0u);
    // The wheel's movement is a signed 16-bit value in the high word; negative means towards the
    // user and scrolls down. The cast turns -120 into 0xFF88.
    SendMessageA(view_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(context.TopLine, static_cast<int>(perNotch));
    if (context.WantVScroll) {
        EXPECT_EQ(GetScrollPos(view_, SB_VERT), static_cast<int>(perNotch));
    }
    SendMessageA(view_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(context.TopLine, 0);
    // At one line or more per notch, 100 notches are enough to reach either end of 100 lines.
    for (int i = 0; i < 100; ++i) SendMessageA(view_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(context.TopLine, 100 - page) << "stops at the last screen";
    for (int i = 0; i < 100; ++i) SendMessageA(view_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(context.TopLine, 0) << "stops at the top";
}

TEST_F(ViewWindowTest, AClickBelowTheLastLineSelectsTheLastLine) {
    AddLines({"a", "b", "c"});
    const int y = 40 * Context().LineHeight;  // far below the three lines
    // The release is queued before the press is sent, because the sent press returns only when the
    // drag is over. Posted afterwards, it would come too late to end it.
    PostMessageA(view_, WM_LBUTTONUP, 0, MAKELPARAM(5, y));
    // The cursor stays where the click was, so the drag ends where it began.
    POINT click{5, y};
    ClientToScreen(view_, &click);
    SetCursorPos(click.x, click.y);
    SendMessageA(view_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
    EXPECT_EQ(Context().SelStart, 2);
    EXPECT_EQ(Context().SelEnd, 2);
    EXPECT_EQ(Context().Tracking, 0);
    EXPECT_EQ(host_.selChanged, std::vector<int>{1});
    ASSERT_GE(host_.mouse.size(), 1u);
    EXPECT_EQ(host_.mouse[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    // A capture left behind would keep sending mouse input to the view after the drag.
    EXPECT_NE(GetCapture(), view_);
}

TEST_F(ViewWindowTest, DraggingDownSelectsTheLinesBetween) {
    AddLines({"a", "b", "c", "d", "e"});
    const int height = Context().LineHeight;
    POINT release{5, 3 * height + height / 2};
    ClientToScreen(view_, &release);
    SetCursorPos(release.x, release.y);
    PostMessageA(view_, WM_LBUTTONUP, 0, MAKELPARAM(5, 3 * height + height / 2));
    SendMessageA(view_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, height + height / 2));
    EXPECT_EQ(Context().SelStart, 1);
    EXPECT_EQ(Context().SelEnd, 3);
    EXPECT_EQ(host_.selChanged, std::vector<int>{1});
    SendMessageA(view_, zt::VWM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), "b\r\nc\r\nd\r\n");
}

TEST_F(ViewWindowTest, ALostCaptureEndsTheDragWithoutAButtonRelease) {
    AddLines({"a", "b", "c"});
    POINT click{5, 1};
    ClientToScreen(view_, &click);
    SetCursorPos(click.x, click.y);
    // Cancel mode takes the capture away, as a window popping up would.
    PostMessageA(view_, WM_CANCELMODE, 0, 0);
    SendMessageA(view_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 1));
    EXPECT_EQ(Context().Tracking, 0);
    EXPECT_EQ(Context().SelStart, Context().SelEnd);
    EXPECT_EQ(host_.selChanged, std::vector<int>{1});
}

TEST_F(ViewWindowTest, ASelectionOfTheFirstLineStaysHighlightedAfterARepaint) {
    AddLines({"first", "second"});
    // Index 0 is a real selection and -1 means none, so painting must not take a zero for "nothing
    // selected".
    Context().SelStart = Context().SelEnd = 0;
    const PaintedView painted(view_);
    const int height = Context().LineHeight;
    // Three pixels from the right edge and far from the short text, this pixel shows the row's
    // background, and so whether the highlight spans the full width.
    const COLORREF inFirst = painted.Pixel(painted.Width() - 3, height / 2);
    const COLORREF inSecond = painted.Pixel(painted.Width() - 3, height + height / 2);
    EXPECT_EQ(inFirst, RGB(0, 0, 0)) << "white background inverted";
    EXPECT_EQ(inSecond, host_.backColor);
}

TEST_F(ViewWindowTest, PaintingAnEmptyListValidatesTheWindow) {
    InvalidateRect(view_, nullptr, TRUE);
    UpdateWindow(view_);
    RECT update;
    // A paint that returned early without validating would leave an update region, and Windows
    // would go on asking for paints.
    EXPECT_FALSE(GetUpdateRect(view_, &update, FALSE));
}

TEST_F(ViewWindowTest, ATabMovesTheTextToThirtyAverageCharacters) {
    AddLines({"\tX"});
    const PaintedView painted(view_);
    const int tab = 30 * Context().AveCharWidth;
    int firstInk = -1;
    // Columns are searched from the left, and the first with a pixel unlike the background is the
    // left edge of the X, as nothing stands before the tab. With an average width of 8 it must lie
    // from 240 to 255. If nothing was drawn, firstInk stays -1 and the first check fails.
    for (int x = 0; x < painted.Width() && firstInk < 0; ++x) {
        for (int y = 0; y < Context().LineHeight; ++y) {
            if (painted.Pixel(x, y) != host_.backColor) {
                firstInk = x;
                break;
            }
        }
    }
    EXPECT_GE(firstInk, tab);
    EXPECT_LT(firstInk, tab + 2 * Context().AveCharWidth);
}

TEST_F(ViewWindowTest, ZoomMultipliesTheControlsFontHeight) {
    const int height = Context().LineHeight;
    SendMessageA(view_, zt::VWM_ZOOM, zt::VZOOM_3, 0);
    EXPECT_EQ(Context().Zoom, 3);
    EXPECT_EQ(host_.AskedCount(zt::VWM_GETFONT), 2);
    // More than double is asked for, not exactly three times, since font metrics are rounded.
    EXPECT_GT(Context().LineHeight, 2 * height);
    SendMessageA(view_, zt::VWM_ZOOM, 999, 0);
    EXPECT_EQ(Context().Zoom, 3) << "other values keep the factor";
    // The font is asked for again even when the factor stays: once at creation and once per zoom
    // message makes 3.
    EXPECT_EQ(host_.AskedCount(zt::VWM_GETFONT), 3);
}

TEST_F(ViewWindowTest, PrintingEndsWithTheDeviceContextDeletedAndTheWindowEnabled) {
    AddLines({"one", "two\tthree"});
    PRINTDLGA print{};
    print.lStructSize = sizeof print;
    // A memory context takes the printer's place. The view deletes it, so the test must not;
    // GetObjectType answers 0 for a handle that is no longer an object.
    print.hDC = CreateCompatibleDC(nullptr);
    ASSERT_NE(print.hDC, nullptr);
    SendMessageA(view_, zt::VWM_PRINT, 0, reinterpret_cast<LPARAM>(&print));
    EXPECT_EQ(GetObjectType(print.hDC), 0u);
    EXPECT_TRUE(IsWindowEnabled(view_));
    EXPECT_EQ(Context().Printing, 0);
}

TEST_F(ViewWindowTest, AnUnhandledPrivateMessageAnswersZero) {
    EXPECT_EQ(SendMessageA(view_, zt::VWM_FIND, 0, reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_EQ(SendMessageA(view_, zt::VWM_PLAY, 0, 0), 0);
}

TEST_F(ViewWindowTest, EveryCorpusProgramShowsItsLines) {
    const std::vector<std::string> programs = winfile_test::CorpusPrograms();
    ASSERT_FALSE(programs.empty()) << "no corpus programs listed in " TARVEL_CORPUS_DIR_WIN;
    for (const std::string& relative : programs) {
        // The answer is not checked, as a corpus file need not be listed in full; one line and a
        // paint are required of each. All opens share one view, so the error check after the loop
        // covers the whole corpus.
        host_.OpenFile(view_, zt::ztExe, winfile_test::CorpusPathWin(relative).c_str());
        EXPECT_GE(Context().LineCount, 1) << relative;
        InvalidateRect(view_, nullptr, TRUE);
        UpdateWindow(view_);
    }
    EXPECT_TRUE(host_.errors.empty());
}
