#include "modules/common/view_class.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace zt {

namespace {

// The classes that a module made itself (module handle and name). The platform
// finds a global class by its name whatever module handle is given, so a
// module that found a class already there must not remove it.
std::set<std::pair<HINSTANCE, std::string>>& CreatedClasses() {
    static std::set<std::pair<HINSTANCE, std::string>> created;
    return created;
}
std::mutex g_createdLock;

}  // namespace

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
    if (RegisterClassA(&wc)) {
        std::lock_guard<std::mutex> lock(g_createdLock);
        CreatedClasses().emplace(module, className);
        return true;
    }
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterGlobalViewClass(HINSTANCE module, const char* className) {
    {
        std::lock_guard<std::mutex> lock(g_createdLock);
        if (CreatedClasses().erase({module, className}) == 0) return;
    }
    UnregisterClassA(className, module);
}

}  // namespace zt
