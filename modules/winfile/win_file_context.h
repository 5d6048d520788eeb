// WinFileContext: the record of one Windows-file view window. The host
// (ZtMwPa32) owns it; its child module (ZtExe32) receives its address in
// ReadWinFile and reads and writes fields by offset, so the layout is fixed
// and checked here field by field.
#pragma once

#include <windows.h>

#include <cstddef>

namespace winfile {

struct WinFileContext;

using AddStringItemProc = int(WINAPI*)(WinFileContext* context, const char* line);
using ReadWinFileProc = int(WINAPI*)(WinFileContext* context);

constexpr std::size_t kPathSize = 640;

#pragma pack(push, 4)
struct WinFileContext {
    DWORD Unused0;
    HGLOBAL ChildData;         // a block a child may leave behind; freed at destruction
    DWORD Unused8[2];
    HWND ViewWnd;              // the view window itself
    int HorzOffset;            // columns, 0 down to -120 (negative = scrolled right)
    int TopLine;               // first visible line
    int AveCharWidth;          // of the view font, pixels
    int LineHeight;            // of the view font, pixels
    int LinesPerPage;          // client height / LineHeight
    int FileKind;              // ztFileType of the open file
    int Zoom;                  // 1 to 5
    int SelStart;              // first selected line, -1 = none
    int SelEnd;                // last selected line, -1 = none
    int Printing;              // 1 while a print job runs
    int LineCount;
    int ClientWidth;           // pixels, taken when the scroll ranges are set
    int Tracking;              // 1 while a mouse selection runs
    int WantVScroll;
    int WantHScroll;
    int CanSelect;
    char Path[kPathSize];      // the file, read by the child
    COLORREF BackColor;        // last answer to VWM_GETBACKCOLOR
    HMODULE ChildModule;
    HGLOBAL FirstItem;         // the line list (StringItem blocks)
    int CursorIndex;           // index of the line CursorItem holds
    HGLOBAL CursorItem;
    HGLOBAL LastItem;
    AddStringItemProc pAddStringItem;
    ReadWinFileProc pReadWinFile;
    HGLOBAL ChildHeader;       // the child's header block during ReadWinFile
};
#pragma pack(pop)

static_assert(sizeof(void*) == 4, "the record is shared with 32-bit modules");
static_assert(offsetof(WinFileContext, ChildData) == 4);
static_assert(offsetof(WinFileContext, ViewWnd) == 16);
static_assert(offsetof(WinFileContext, HorzOffset) == 20);
static_assert(offsetof(WinFileContext, TopLine) == 24);
static_assert(offsetof(WinFileContext, AveCharWidth) == 28);
static_assert(offsetof(WinFileContext, LineHeight) == 32);
static_assert(offsetof(WinFileContext, LinesPerPage) == 36);
static_assert(offsetof(WinFileContext, FileKind) == 40);
static_assert(offsetof(WinFileContext, Zoom) == 44);
static_assert(offsetof(WinFileContext, SelStart) == 48);
static_assert(offsetof(WinFileContext, SelEnd) == 52);
static_assert(offsetof(WinFileContext, Printing) == 56);
static_assert(offsetof(WinFileContext, LineCount) == 60);
static_assert(offsetof(WinFileContext, ClientWidth) == 64);
static_assert(offsetof(WinFileContext, Tracking) == 68);
static_assert(offsetof(WinFileContext, WantVScroll) == 72);
static_assert(offsetof(WinFileContext, WantHScroll) == 76);
static_assert(offsetof(WinFileContext, CanSelect) == 80);
static_assert(offsetof(WinFileContext, Path) == 84);
static_assert(offsetof(WinFileContext, BackColor) == 724);
static_assert(offsetof(WinFileContext, ChildModule) == 728);
static_assert(offsetof(WinFileContext, FirstItem) == 732);
static_assert(offsetof(WinFileContext, CursorIndex) == 736);
static_assert(offsetof(WinFileContext, CursorItem) == 740);
static_assert(offsetof(WinFileContext, LastItem) == 744);
static_assert(offsetof(WinFileContext, pAddStringItem) == 748);
static_assert(offsetof(WinFileContext, pReadWinFile) == 752);
static_assert(offsetof(WinFileContext, ChildHeader) == 756);
static_assert(sizeof(WinFileContext) == 760);

// The child's header block: the DOS header, the first bytes at the new
// header, and for PE programs the file and 32-bit optional headers.
constexpr std::size_t kChildHeaderSize = 428;
constexpr std::size_t kChildHeaderNewHeader = 64;
constexpr std::size_t kChildHeaderPeHeaders = 128;
constexpr std::size_t kChildHeaderPeHeadersSize = 244;

}  // namespace winfile
