/*
 * Passes mouse messages on to the control, going through screen coordinates to convert the point.
 */
#include "modules/common/mouse_handback.h"

namespace zt {

LPARAM ConvertMousePoint(HWND from, HWND to, LPARAM lParam) {
    POINT pt;
    pt.x = LOWORD(lParam);
    pt.y = HIWORD(lParam);
    ClientToScreen(from, &pt);
    ScreenToClient(to, &pt);
    // Only the low 16 bits are kept: -3 is packed as 65533, which reads as -3 again when taken as
    // signed.
    return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

LRESULT HandMouseBack(HWND receiver, HWND control, HWND coordinatesOf, UINT message,
                      WPARAM wParam, LPARAM lParam) {
    if (!IsHandedBackMouseMessage(message) || !control) return 0;
    return SendMessageA(control, message, wParam, ConvertMousePoint(receiver, coordinatesOf, lParam));
}

}  // namespace zt
