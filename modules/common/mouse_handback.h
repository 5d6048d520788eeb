// Handing the mouse back: a view window does not keep the mouse for itself.
// WM_MOUSEMOVE and WM_LBUTTONDOWN to WM_RBUTTONDBLCLK that reach it are sent on
// to the control with the same message and wParam and the point converted.
#pragma once

#include <windows.h>

#include "modules/common/view_messages.h"

namespace zt {

// The point of a mouse message's lParam (x and y taken as unsigned 16-bit
// values) in `from`'s client area, converted to the client area of `to`
// (through the screen), packed again as an lParam.
LPARAM ConvertMousePoint(HWND from, HWND to, LPARAM lParam);

// Sends a handed-back mouse message to `control`, with the point converted from
// the client area of `receiver` (the window the mouse reached) to the client
// area of `coordinatesOf` (the view window or the control, as the module's
// rule says). Answers what the control answered. Messages other than the
// handed-back ones are not sent (answer 0).
LRESULT HandMouseBack(HWND receiver, HWND control, HWND coordinatesOf, UINT message,
                      WPARAM wParam, LPARAM lParam);

}  // namespace zt
