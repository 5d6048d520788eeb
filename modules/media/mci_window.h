// The platform's MCI window as the media view's child: creating it by name
// from the MCI window library, placing it in the control, subclassing it, and
// fitting the view and the control to it.
#pragma once

#include <windows.h>

namespace media {

// Creates the MCI window as a child of `view` with `path` opened; nullptr when
// the library or its MCIWndCreate entry is missing or the window cannot be made.
HWND CreateMciWindow(HWND view, const char* path);

// Places the MCI window at the top left of the control's client area, as wide
// as it and as high as it less twice the control's border.
void SizeMciWindowToControl(HWND view, HWND mciWindow);

// Resizes the view and then the control to the MCI window's client size plus
// twice the control's border, without moving them.
void FitViewToMedia(HWND view, HWND mciWindow);

// The subclass procedure of the MCI window.
LRESULT CALLBACK MciSubclassProc(HWND mciWindow, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace media
