// RecordingHost: a stand-in for the viewer control in module tests.
//
// It is a real top-level window that plays the control's part of the module
// protocol: it answers the questions a view window or a worksheet module asks
// its parent (VWM_GETFONT, VWM_GETTEXTCOLOR, VWM_GETBACKCOLOR,
// VWM_WANTHSCROLL, VWM_WANTVSCROLL, VWM_CANSELECT, VWM_GETBORDER) from public
// fields the test sets, and it records what modules report (VWM_SELCHANGED,
// VWM_ERROR, VWM_CELLSFILLED) and the mouse messages handed back to it.
//
// How a module test uses it (windows need a display: run under Xvfb):
//
//     rt::ScopedLibrary module(LoadLibraryA(TARVEL_BIN_DIR_WIN "\\ZtWpPa32.dll"));
//     zt::testing::RecordingHost host;              // 640 x 480, shown
//     host.canSelect = 1;                           // answers, before the view exists
//     HWND view = host.CreateView("ZTVWPRO32");     // child filling the client area
//     ASSERT_EQ(host.OpenFile(view, zt::ztAscii, path), 1);
//     SendMessageA(view, zt::VWM_SELECTALL, 0, 0);
//     EXPECT_EQ(host.selChanged, std::vector<int>{1});
//     EXPECT_EQ(host.AskedCount(zt::VWM_GETFONT), 1);
//
// A worksheet module test gives the module a window of the host as the
// context's viewer window (host.Child()), so that its messages reach the host:
//
//     ctx.ViewerWnd = host.Child();
//     FillCells(&ctx);
//     ASSERT_EQ(host.cellsFilled.size(), 1u);       // wParam and lParam of each
//
// The host destroys its window (and the views in it) when it goes out of
// scope; destroy views first yourself when the test checks WM_DESTROY effects.
// Messages are recorded as they are sent (SendMessage runs the host's handler
// at once); posted ones need Pump().
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "modules/common/view_messages.h"

namespace zt::testing {

class RecordingHost {
public:
    explicit RecordingHost(int width = 640, int height = 480);
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    HWND Hwnd() const { return hwnd_; }

    // A plain child window of the host (created on first use), for modules
    // that send to the parent of a window they are given.
    HWND Child();

    // Creates a visible child window of `className` that fills the client area.
    HWND CreateView(const char* className);

    // Sends VWM_OPENFILE: wParam = kind in the low byte, the word-wrap flag above it.
    LRESULT OpenFile(HWND view, int kind, const char* path, bool wordWrap = false);

    // Dispatches every pending message of the thread.
    static void Pump();

    // Forgets everything recorded (answers stay).
    void ClearRecords();

    // How many times a question (a VWM_ number) was asked.
    int AskedCount(unsigned message) const;

    // ---- answers (set them before the module asks) ----
    LOGFONTA font{};                 // VWM_GETFONT answers its address; default "Courier New", 16 px
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backColor = RGB(255, 255, 255);
    LRESULT wantHScroll = 1;
    LRESULT wantVScroll = 1;
    LRESULT canSelect = 1;
    short border = 0;                // VWM_GETBORDER
    LRESULT cellsFilledAnswer = 1;   // what VWM_CELLSFILLED answers (FillCells returns it)
    LRESULT dropFilesAnswer = 0;     // what WM_DROPFILES answers

    // ---- records ----
    struct Message { UINT message; WPARAM wParam; LPARAM lParam; };
    std::vector<int> selChanged;                     // wParam of each VWM_SELCHANGED
    std::vector<int> errors;                         // VERR_ code of each VWM_ERROR
    std::vector<std::pair<WPARAM, LPARAM>> cellsFilled;
    std::vector<Message> mouse;                      // handed-back mouse messages (0x200-0x206)
    std::vector<Message> dropFiles;                  // WM_DROPFILES passed on
    std::vector<Message> all;                        // every VWM_ message received, in order

    // Called (when set) inside the host's VWM_ERROR handler, e.g. to read a
    // worksheet context's busy flag while the message is being handled.
    void (*onError)(RecordingHost& host, int code) = nullptr;

private:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);

    HWND hwnd_ = nullptr;
    HWND child_ = nullptr;
};

}  // namespace zt::testing
