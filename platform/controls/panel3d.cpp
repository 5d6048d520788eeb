/*
 * Runs a child window that paints its own background, bevels and caption and turns mouse messages
 * into handler calls. Create hands the object to the window, Proc finds it again for each message,
 * and HandleMessage lets the forwarding helper take a message before acting on it. The setters
 * store a value and invalidate, so a new look appears at the next paint. Window and object can end
 * in either order: the destructor and WM_NCDESTROY both cut the link between them.
 */
#include "platform/controls/panel3d.h"

#include <windowsx.h>

#include "platform/controls/control_window.h"
#include "platform/controls/ui_font.h"
#include "platform/twips.h"
#include "platform/win_handles.h"

namespace rt {

namespace {
constexpr const char* kClass = "TarvelPanel3D";

// The bits add up, so Shift and Ctrl held together give 3.
int ShiftOf(WPARAM keys) { return ((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0); }

void FillLine(HDC dc, int x, int y, int w, int h, COLORREF c) {
    // FillRect leaves out the right and bottom edges, so a line one pixel high at y 5 needs a
    // bottom of 6.
    RECT r{x, y, x + w, y + h};
    ScopedGdiObj<HBRUSH> b(CreateSolidBrush(c));
    FillRect(dc, &r, b);
}
}  // namespace

void DrawBevel(HDC dc, RECT& r, Panel3D::Bevel bevel, int width) {
    if (bevel == Panel3D::BevelNone || width <= 0) return;
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF topLeft = bevel == Panel3D::BevelRaised ? light : dark;
    COLORREF bottomRight = bevel == Panel3D::BevelRaised ? dark : light;
    // Stops once a side is down to one pixel, so r can't turn inside out: a 10 by 3 area with
    // width 5 gets one ring and ends as 8 by 1.
    for (int i = 0; i < width && r.right - r.left > 1 && r.bottom - r.top > 1; ++i) {
        FillLine(dc, r.left, r.top, r.right - r.left, 1, topLeft);
        FillLine(dc, r.left, r.top, 1, r.bottom - r.top, topLeft);
        // Drawn after the top and left lines, so the corners they share take the bottom-right
        // colour.
        FillLine(dc, r.left, r.bottom - 1, r.right - r.left, 1, bottomRight);
        FillLine(dc, r.right - 1, r.top, 1, r.bottom - r.top, bottomRight);
        InflateRect(&r, -1, -1);
    }
}

Panel3D::~Panel3D() {
    if (hwnd_ && IsWindow(hwnd_)) {
        // Cleared before the window goes, so that messages sent during DestroyWindow find no
        // object and fall to the default procedure.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

HWND Panel3D::Create(HWND parent, int id, bool visible) {
    // The redraw styles repaint the whole panel on a resize, since the bevels and the centred
    // caption depend on its full size.
    RegisterControlClass(kClass, Proc, nullptr, CS_HREDRAW | CS_VREDRAW);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
    hwnd_ = CreateWindowExA(WS_EX_CONTROLPARENT, kClass, "", style, 0, 0, 10, 10, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), this);
    return hwnd_;
}

void Panel3D::SetBevels(Bevel outer, Bevel inner, int bevelWidth) {
    outer_ = outer;
    inner_ = inner;
    bevelWidth_ = bevelWidth;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Panel3D::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Panel3D::SetAlignment(Align align) {
    align_ = align;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Panel3D::SetBackColor(COLORREF colour) {
    back_ = colour;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Panel3D::Paint(HDC dc, const RECT& client) {
    ScopedGdiObj<HBRUSH> back(CreateSolidBrush(back_));
    FillRect(dc, &client, back);
    RECT r = client;
    DrawBevel(dc, r, outer_, bevelWidth_);
    if (inner_ != BevelNone) {
        // Leaves a one-pixel gap between the bevels: with width 2 the outer one covers pixels 0
        // and 1, the inner one 3 and 4.
        InflateRect(&r, -1, -1);
        DrawBevel(dc, r, inner_, bevelWidth_);
    }
    if (caption_.empty()) return;
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(hwnd_, WM_GETFONT, 0, 0));
    ScopedSelectObject selected(dc, font ? static_cast<HGDIOBJ>(font) : static_cast<HGDIOBJ>(DesignFont()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (align_ == AlignCenter) {
        format |= DT_CENTER | DT_VCENTER;
    } else {
        InflateRect(&r, -1, -1);
        format |= DT_LEFT | DT_TOP;
    }
    DrawTextA(dc, caption_.c_str(), -1, &r, format);
}

void Panel3D::RaiseMouse(const MouseHandler& handler, WPARAM wParam, LPARAM lParam, int button) {
    if (!handler) return;
    // The signed macros matter while the mouse is captured: a point 3 pixels left of the panel
    // arrives as -3, not 65533.
    handler(button, ShiftOf(wParam), PixelsToTwipsX(GET_X_LPARAM(lParam)), PixelsToTwipsY(GET_Y_LPARAM(lParam)));
}

LRESULT CALLBACK Panel3D::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        Panel3D* self = AttachControlObject<Panel3D>(hwnd, lParam);
        // Set here because messages arrive before CreateWindowExA returns, and HandleMessage works
        // through hwnd_.
        self->hwnd_ = hwnd;
    }
    Panel3D* self = ControlObject<Panel3D>(hwnd);
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    return self->HandleMessage(msg, wParam, lParam);
}

LRESULT Panel3D::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT forwarded = 0;
    if (ForwardNotificationToParent(hwnd_, msg, wParam, lParam, forwarded)) return forwarded;
    switch (msg) {
        // Paint fills the whole client area, so reporting the background as erased avoids a
        // flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT:
        case WM_PRINTCLIENT: {
            PAINTSTRUCT ps{};
            // WM_PRINTCLIENT brings its own device context in wParam, so BeginPaint and EndPaint
            // are left to WM_PAINT.
            HDC dc = msg == WM_PAINT ? BeginPaint(hwnd_, &ps) : reinterpret_cast<HDC>(wParam);
            RECT client{};
            GetClientRect(hwnd_, &client);
            Paint(dc, client);
            if (msg == WM_PAINT) EndPaint(hwnd_, &ps);
            return 0;
        }
        case WM_SETCURSOR:
            // The parent answers first (it sets hints, and may set the shape); a
            // child's question goes on to the parent through the default procedure.
            if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT) {
                if (HWND parent = GetParent(hwnd_); parent && SendMessageA(parent, msg, wParam, lParam)) return TRUE;
                SetCursor(LoadCursorA(nullptr, cursor_));
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            pressedButton_ = msg == WM_LBUTTONDOWN ? 1 : msg == WM_RBUTTONDOWN ? 2 : 4;
            // With the capture, moves and the release still reach the panel when the pointer has
            // left it.
            SetCapture(hwnd_);
            RaiseMouse(MouseDown, wParam, lParam, pressedButton_);
            return 0;
        }
        case WM_MOUSEMOVE: {
            // A move reports all three buttons as a sum: left and right held give 3.
            int buttons = ((wParam & MK_LBUTTON) ? 1 : 0) | ((wParam & MK_RBUTTON) ? 2 : 0) | ((wParam & MK_MBUTTON) ? 4 : 0);
            RaiseMouse(MouseMove, wParam, lParam, buttons);
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            int button = msg == WM_LBUTTONUP ? 1 : msg == WM_RBUTTONUP ? 2 : 4;
            if (GetCapture() == hwnd_) ReleaseCapture();
            // A button pressed elsewhere and released over the panel doesn't match, so it raises
            // no MouseUp.
            if (pressedButton_ == button) {
                pressedButton_ = 0;
                RaiseMouse(MouseUp, wParam, lParam, button);
            }
            return 0;
        }
        case WM_SETTEXT:
            caption_ = lParam ? reinterpret_cast<const char*>(lParam) : "";
            InvalidateRect(hwnd_, nullptr, TRUE);
            // Goes on to the default procedure, which stores the window's own text.
            break;
        case WM_NCDESTROY: {
            // The handle is kept aside because the default procedure still needs it after hwnd_ is
            // cleared; a null hwnd_ then tells the destructor there is nothing to destroy.
            HWND h = hwnd_;
            hwnd_ = nullptr;
            SetWindowLongPtrA(h, GWLP_USERDATA, 0);
            return DefWindowProcA(h, msg, wParam, lParam);
        }
    }
    return DefWindowProcA(hwnd_, msg, wParam, lParam);
}

}  // namespace rt
