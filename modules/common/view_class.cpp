#include "modules/common/view_class.h"

namespace zt {

bool RegisterGlobalViewClass(HINSTANCE module, const char* className, WNDPROC windowProc,
                             UINT extraStyle) {
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS | extraStyle;
    wc.lpfnWndProc = windowProc;
    wc.cbWndExtra = kViewWindowExtraBytes;
    wc.hInstance = module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = className;
    if (RegisterClassA(&wc)) return true;
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterGlobalViewClass(HINSTANCE module, const char* className) {
    UnregisterClassA(className, module);
}

}  // namespace zt
