// The private window messages between the viewer control and the view windows
// (and the worksheet modules), the error codes that modules report with
// VWM_ERROR, the find results and the zoom arguments.
//
// Plain constants without windows.h, so that portable code can name them too.
#pragma once

namespace zt {

// WM_USER of the platform.
constexpr unsigned kWmUser = 0x400;

// Direction in the comments: "to view" is from the control to a view window,
// "to control" from a view window (or a worksheet module) to the control,
// which is always the parent window of the view window.
constexpr unsigned VWM_FITMEDIA = kWmUser + 254;      // internal to ZtMci32
constexpr unsigned VWM_SETWORDWRAP = kWmUser + 302;   // to view: wParam nonzero = wrap
constexpr unsigned VWM_FIND = kWmUser + 303;          // to view: wParam match case, lParam text; a VFIND_ code
constexpr unsigned VWM_OPENFILE = kWmUser + 304;      // to view: wParam low byte kind (>> 8 word wrap), lParam path; 1 shown, 0 failed
constexpr unsigned VWM_SEARCH = kWmUser + 306;        // to view: as VWM_FIND
constexpr unsigned VWM_SETFONT = kWmUser + 314;       // to view: lParam a LOGFONT (60 bytes)
constexpr unsigned VWM_GETFONT = kWmUser + 315;       // to control: answers the address of its LOGFONT
constexpr unsigned VWM_GETTEXTCOLOR = kWmUser + 317;  // to control: answers a COLORREF
constexpr unsigned VWM_GETBACKCOLOR = kWmUser + 318;  // to control: answers a COLORREF
constexpr unsigned VWM_COPY = kWmUser + 320;          // to view: selection to the clipboard as CF_TEXT
constexpr unsigned VWM_SELECTALL = kWmUser + 321;     // to view
constexpr unsigned VWM_SELCHANGED = kWmUser + 322;    // to control: wParam 1 = a selection exists, 0 = none
constexpr unsigned VWM_PRINT = kWmUser + 323;         // to view: lParam a PRINTDLG (its hDC at byte 16 is used)
constexpr unsigned VWM_CANCELPRINT = kWmUser + 324;   // to view
constexpr unsigned VWM_ZOOM = kWmUser + 325;          // to view: wParam VZOOM_1 .. VZOOM_5
constexpr unsigned VWM_CELLSFILLED = kWmUser + 327;   // to control, from a worksheet module's FillCells
constexpr unsigned VWM_WANTHSCROLL = kWmUser + 331;   // to control: nonzero = wants a horizontal bar
constexpr unsigned VWM_WANTVSCROLL = kWmUser + 332;   // to control: nonzero = wants a vertical bar
constexpr unsigned VWM_CANSELECT = kWmUser + 334;     // to control: nonzero = mouse selection allowed
constexpr unsigned VWM_GETTYPENAME = kWmUser + 335;   // to view: answers the address of a constant name
constexpr unsigned VWM_PLAY = kWmUser + 337;          // to view (ZtMci32)
constexpr unsigned VWM_STOP = kWmUser + 338;          // to view (ZtMci32)
constexpr unsigned VWM_PAUSE = kWmUser + 339;         // to view (ZtMci32)
constexpr unsigned VWM_REWIND = kWmUser + 340;        // to view (ZtMci32)
constexpr unsigned VWM_ERROR = kWmUser + 341;         // to control: wParam a VERR_ code, lParam 0
constexpr unsigned VWM_GETBORDER = kWmUser + 342;     // to control: border width in pixels (signed 16-bit)

// Error codes sent as wParam of VWM_ERROR.
constexpr int VERR_NOMEMORY = 7;
constexpr int VERR_CANTOPEN = 3002;
constexpr int VERR_REFUSED = 3004;
constexpr int VERR_CLIPBOARD = 3005;
constexpr int VERR_OPENFAILED = 3006;

// Results of VWM_FIND and VWM_SEARCH.
constexpr int VFIND_CLEARED = 99;
constexpr int VFIND_NOTFOUND = 100;
constexpr int VFIND_FOUND = 101;
constexpr int VFIND_NOMORE = 102;

// wParam of VWM_ZOOM: zoom factor 1 to 5.
constexpr int VZOOM_1 = 301;
constexpr int VZOOM_2 = 302;
constexpr int VZOOM_3 = 303;
constexpr int VZOOM_4 = 304;
constexpr int VZOOM_5 = 305;

// The zoom factor (1 to 5) for a VWM_ZOOM argument; 0 when the argument is none of them.
constexpr int ZoomFactor(int argument) {
    return argument >= VZOOM_1 && argument <= VZOOM_5 ? argument - VZOOM_1 + 1 : 0;
}

// The mouse messages that a view window hands back to the control
// (WM_MOUSEMOVE and WM_LBUTTONDOWN to WM_RBUTTONDBLCLK).
constexpr unsigned kFirstHandedBackMouseMessage = 0x200;
constexpr unsigned kLastHandedBackMouseMessage = 0x206;
constexpr bool IsHandedBackMouseMessage(unsigned message) {
    return message >= kFirstHandedBackMouseMessage && message <= kLastHandedBackMouseMessage;
}

}  // namespace zt
