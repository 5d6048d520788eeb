/*
 * Puts the platform's MCI window inside the media view and keeps the sizes of control, view and
 * MCI window matched. The three windows form a chain of parents, which the functions climb with
 * GetParent. Once the view has installed the subclass procedure, messages for the MCI window pass
 * through it first: mouse messages and file drops are routed to the control, painting gains a file
 * name line, and a zoom change goes to the view, which answers by calling FitViewToMedia.
 */
#include "modules/media/mci_window.h"

#include <vfw.h>

#include <cstring>

#include "modules/common/protocol.h"
#include "modules/media/media_module.h"

namespace media {
namespace {

// The style of the MCI window: a visible child without error dialogs and
// without the open command of its menu.
constexpr DWORD kMciWindowStyle = WS_CHILD | WS_VISIBLE | MCIWNDF_NOERRORDLG | MCIWNDF_NOOPEN;
static_assert(kMciWindowStyle == 0x5000C000);

// MCIWndCreate of the MCI window library (the ANSI one), a C-convention entry.
using MciWndCreateFn = HWND(__cdecl*)(HWND parent, HINSTANCE instance, DWORD style, LPCSTR file);

// The control's border width in pixels, a signed 16-bit number.
int ControlBorder(HWND control) {
    // The low 16 bits carry a sign, so a reply of 0xFFFF means -1, not 65535.
    return static_cast<short>(SendMessageA(control, zt::VWM_GETBORDER, 0, 0));
}

// The "Filename:" line: a zero-filled block that starts "Filename:   " and
// takes the MCI window's file name from its eleventh byte on.
constexpr int kFileNameBlockSize = 310;
// "Filename:" fills bytes 0 to 8 and byte 9 stays a space; the name overwrites the label's last
// two spaces.
constexpr int kFileNameOffset = 10;
constexpr int kMciFileNameLength = 260;
static_assert(kFileNameOffset + kMciFileNameLength < kFileNameBlockSize, "the name ends inside the block");

void DrawFileNameLine(HWND mciWindow) {
    char block[kFileNameBlockSize] = {};
    std::memcpy(block, "Filename:   ", 12);
    SendMessageA(mciWindow, MCIWNDM_GETFILENAMEA, kMciFileNameLength,
                 reinterpret_cast<LPARAM>(block + kFileNameOffset));
    block[kFileNameBlockSize - 1] = '\0';
    // The previous procedure has already handled WM_PAINT, so the text is drawn through a plain
    // window DC, not a second BeginPaint.
    HDC dc = GetDC(mciWindow);
    if (!dc) return;
    RECT client;
    GetClientRect(mciWindow, &client);
    DrawTextA(dc, block, -1, &client, DT_CENTER | DT_WORDBREAK);
    ReleaseDC(mciWindow, dc);
}

LRESULT CallPrevious(HWND mciWindow, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!g_previousMciProc) return DefWindowProcA(mciWindow, message, wParam, lParam);
    return CallWindowProcA(g_previousMciProc, mciWindow, message, wParam, lParam);
}

}  // namespace

HWND CreateMciWindow(HWND view, const char* path) {
    if (!g_mciLibrary) return nullptr;
    const auto create = reinterpret_cast<MciWndCreateFn>(
        reinterpret_cast<void*>(GetProcAddress(g_mciLibrary, "MCIWndCreate")));
    if (!create) return nullptr;
    return create(view, g_module, kMciWindowStyle, path);
}

void SizeMciWindowToControl(HWND view, HWND mciWindow) {
    HWND control = GetParent(view);
    RECT rc{};
    GetClientRect(control, &rc);
    const int border = ControlBorder(control);
    // Only the height gives up the border: a 320 by 240 client area with border 2 makes a 320 by
    // 236 window.
    SetWindowPos(mciWindow, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top - 2 * border,
                 SWP_NOZORDER | SWP_FRAMECHANGED);
}

void FitViewToMedia(HWND view, HWND mciWindow) {
    HWND control = GetParent(view);
    RECT media{};
    GetClientRect(mciWindow, &media);
    const int border = ControlBorder(control);
    // A client rectangle starts at 0, so right and bottom are its size: 160 by 120 with border 2
    // makes 164 by 124.
    const int width = media.right + 2 * border;
    const int height = media.bottom + 2 * border;
    constexpr UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED;
    SetWindowPos(view, nullptr, 0, 0, width, height, flags);
    if (control) SetWindowPos(control, nullptr, 0, 0, width, height, flags);
}

LRESULT CALLBACK MciSubclassProc(HWND mciWindow, UINT message, WPARAM wParam, LPARAM lParam) {
    if (zt::IsHandedBackMouseMessage(message)) {
        HWND view = GetParent(mciWindow);
        HWND control = view ? GetParent(view) : nullptr;
        if (view && control) zt::HandMouseBack(mciWindow, control, view, message, wParam, lParam);
        return CallPrevious(mciWindow, message, wParam, lParam);
    }
    // A drop goes to the control alone; the previous procedure does not get it.
    if (message == WM_DROPFILES) {
        HWND view = GetParent(mciWindow);
        HWND control = view ? GetParent(view) : nullptr;
        return control ? SendMessageA(control, message, wParam, lParam) : 0;
    }
    // The previous procedure runs first, so the name line lands on top of its painting and a new
    // zoom is handled before the view measures the window.
    const LRESULT result = CallPrevious(mciWindow, message, wParam, lParam);
    if (message == WM_PAINT) {
        DrawFileNameLine(mciWindow);
    } else if (message == MCIWNDM_SETZOOM) {
        if (HWND view = GetParent(mciWindow)) SendMessageA(view, zt::VWM_FITMEDIA, 0, 0);
    }
    return result;
}

}  // namespace media
