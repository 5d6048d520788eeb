#include "platform/testing/own_window.h"

namespace rt {

namespace {

struct Search {
    const char* className;
    HWND found;
};

BOOL CALLBACK Visit(HWND w, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    char cls[128] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (IsWindowVisible(w) && lstrcmpiA(cls, search->className) == 0) {
        search->found = w;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND OwnVisibleWindow(const char* className) {
    Search search{className, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace rt
