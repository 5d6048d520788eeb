// The Windows-file view window (class "ZTVMWIN32"): the pieces that its
// window procedure, painting, selection, copy and print share.
#pragma once

#include <windows.h>

#include "modules/winfile/win_file_context.h"

namespace winfile {

// Module-wide state, shared by every view window of the module.
extern HINSTANCE g_module;
extern LOGFONTA g_viewFont;

constexpr int kMaxHorzOffset = -120;   // columns scrolled right at most
constexpr int kHorzPageColumns = 24;
constexpr int kTabColumns = 30;
constexpr int kMaxDrawnLength = 511;

WinFileContext* ContextOf(HWND window);

LRESULT HandleViewMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Font and scroll ranges (view_font.cpp).
void MeasureViewFont(HWND window, WinFileContext& context);
HFONT SelectViewFont(HDC dc, WinFileContext& context);
void SetScrollRanges(HWND window, WinFileContext& context);
void ApplyFontChange(HWND window, WinFileContext& context);

// Painting (view_paint.cpp).
void PaintView(HWND window, WinFileContext& context, HDC given);
RECT GetSelectionRect(HWND window, const WinFileContext& context);
void InvertSelection(HWND window, const WinFileContext& context);

// Keys and scroll bars (view_keys.cpp).
void OnKeyDown(HWND window, WinFileContext& context, WPARAM key);
void OnVScroll(HWND window, WinFileContext& context, WPARAM wParam);
// The wheel scrolls by the system's lines per notch, within the lines.
void OnMouseWheel(HWND window, WinFileContext& context, WPARAM wParam);
void OnHScroll(HWND window, WinFileContext& context, WPARAM wParam);

// Selection, copy, print (line_selection.cpp, copy_lines.cpp, print_lines.cpp).
void TrackLineSelection(HWND window, int y);
void SelectAllLines(HWND window, WinFileContext& context);
void CopySelectedLines(HWND window, WinFileContext& context);
void PrintLines(HWND window, WinFileContext& context, HDC printer);

// Opening a file through the child module for its kind (open_win_file.cpp).
const char* WinFileTypeName(int kind);
int OpenWinFile(HWND window, WinFileContext& context, int kind, const char* path);

void SendToControl(HWND window, UINT message, WPARAM wParam);

}  // namespace winfile
