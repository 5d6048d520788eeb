// How the program talks to the viewer control window (class "ZTVIEW32"):
// private messages for the members, and one event callback through which the
// control raises its events synchronously, while the message that caused them
// is still being handled. The program uses it through ztview::ZtViewClient
// (windows/ztview/ztview_client.h); nothing else needs these numbers.
#pragma once

#include <windows.h>

namespace ztview {

// The control window's class, registered when ZtView32.OCX is loaded.
inline constexpr char kControlClassName[] = "ZTVIEW32";

// Control messages (WM_APP range, clear of the VWM_ numbers).
enum : UINT {
    ZTM_FIRST = WM_APP + 0x100,
    ZTM_SETEVENTSINK = ZTM_FIRST,  // wParam ZtEventSink, lParam its context
    ZTM_SETFILENAME,               // lParam const char* path ("" drops the file)
    ZTM_GETFILENAME,               // wParam buffer size, lParam char* buffer; answers the length
    ZTM_SETTYPECODE,               // wParam ztFileType (0 automatic); answers 0, or 380 when out of range
    ZTM_GETTYPECODE,
    ZTM_GETFILETYPE,               // the ztFileType of the loaded file
    ZTM_SETFONTNAME,               // lParam const char*; answers 0, or 380 when the face is refused
    ZTM_GETFONTNAME,               // as ZTM_GETFILENAME
    ZTM_SETFONTSIZE,               // wParam size in hundredths of a point; answers 0 or 380
    ZTM_GETFONTSIZE,
    ZTM_SETFONTBOLD,               // wParam nonzero = bold
    ZTM_GETFONTBOLD,               // answers -1 or 0
    ZTM_SETCOLOR,                  // wParam ControlColor, lParam OLE colour (0x800000nn = system colour nn)
    ZTM_GETCOLOR,                  // wParam ControlColor
    ZTM_SELECTALL,                 // wParam the value set (1 selects)
    ZTM_COPYSELECTED,              // wParam the value set (1 copies)
    ZTM_SETACTION,                 // wParam the action; answers 0, or 380 for an unknown action
    ZTM_GETACTION,
    ZTM_SETFINDFLAG,               // wParam 0 = FindFlagA, 1 = FindFlagB; lParam the flag
    ZTM_SETFINDTEXT,               // wParam 0 = FindTextA, 1 = FindTextB; lParam const char*
    ZTM_REFRESH,
    ZTM_PRINTTODC,                 // wParam HDC: print the shown file on that device context (the view deletes it)
    ZTM_LAST
};

enum ControlColor : int { kBackColor = 0, kFillColor = 1, kForeColor = 2, kTextColor = 3 };

// Actions.
constexpr int kActionPrint = 1;
constexpr int kActionReset = 3;  // before the next pick once StateChange was raised

// Events.
enum ZtEventId : int {
    ZTE_FILECHANGE = 1,
    ZTE_FINDRESULT = 2,      // code: 0 not found, 1 found
    ZTE_STATECHANGE = 3,
    ZTE_LOADERROR = 4,       // code: 1 to 6 or 259 (or another, undefined, number)
    ZTE_VIEWERNOTFOUNT = 5,  // code: the file kind for which no module was found
    ZTE_ERROR = 6,           // code: the error number; description its text
    ZTE_MOUSEMOVE = 7,       // button, shift, x and y (twips, in the control)
};

struct ZtViewEvent {
    int id;
    int code;
    int button;  // MouseMove: 1 left, 2 right, 4 middle
    int shift;   // MouseMove: 1 Shift, 2 Ctrl
    int x, y;    // MouseMove: twips
    const char* description;  // Error: the error's text
};

using ZtEventSink = void(CALLBACK*)(void* context, const ZtViewEvent* event);

// Load-error codes of the LoadError event.
constexpr int kLoadNoModule = 1;       // the display module is there but cannot be loaded
constexpr int kLoadNoWindow = 2;       // the view window cannot be created (low resources)
constexpr int kLoadUnsupported = 3;    // the module cannot show this file
constexpr int kLoadDirectory = 4;      // the name is a directory
constexpr int kLoadNoLibrary = 5;      // a library the view needs could not be started
constexpr int kLoadPassword = 6;       // the file is password protected
constexpr int kLoadFileNotFound = 259;

}  // namespace ztview
