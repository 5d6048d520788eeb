// A stand-in viewer module for the control's tests: it registers the
// Windows-file view class "ZTVMWIN32" as a module does, asks the control its
// questions at creation, logs the messages it gets, and answers VWM_OPENFILE
// as the test configured it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "modules/common/protocol.h"

namespace {

HINSTANCE g_module;
int g_openResult = 1;
int g_openError = 0;
int g_findResult = zt::VFIND_FOUND;
std::string g_log;
HWND g_view;
LOGFONTA g_fontAtCreate;

void Log(const std::string& line) { g_log += line + "\n"; }

LRESULT CALLBACK FakeViewProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    HWND control = GetParent(w);
    char line[600];
    switch (m) {
        case WM_CREATE: {
            g_view = w;
            LRESULT h = SendMessageA(control, zt::VWM_WANTHSCROLL, 0, 0);
            LRESULT v = SendMessageA(control, zt::VWM_WANTVSCROLL, 0, 0);
            LRESULT s = SendMessageA(control, zt::VWM_CANSELECT, 0, 0);
            g_fontAtCreate = *reinterpret_cast<const LOGFONTA*>(SendMessageA(control, zt::VWM_GETFONT, 0, 0));
            std::snprintf(line, sizeof line, "create h=%d v=%d sel=%d font=%s", static_cast<int>(h),
                          static_cast<int>(v), static_cast<int>(s), g_fontAtCreate.lfFaceName);
            Log(line);
            return 0;
        }
        case WM_DESTROY:
            Log("destroy");
            if (g_view == w) g_view = nullptr;
            return 0;
        case zt::VWM_OPENFILE:
            std::snprintf(line, sizeof line, "open kind=%u wrap=%u path=%s", static_cast<unsigned>(wp & 0xFF),
                          static_cast<unsigned>(wp >> 8), reinterpret_cast<const char*>(lp));
            Log(line);
            if (g_openError) SendMessageA(control, zt::VWM_ERROR, static_cast<WPARAM>(g_openError), 0);
            return g_openResult;
        case zt::VWM_SETFONT:
            std::snprintf(line, sizeof line, "setfont %s %ld", reinterpret_cast<const LOGFONTA*>(lp)->lfFaceName,
                          static_cast<long>(reinterpret_cast<const LOGFONTA*>(lp)->lfHeight));
            Log(line);
            return 0;
        case zt::VWM_SELECTALL:
            Log("selectall");
            SendMessageA(control, zt::VWM_SELCHANGED, 1, 0);
            return 0;
        case zt::VWM_COPY: Log("copy"); return 0;
        case zt::VWM_FIND:
            std::snprintf(line, sizeof line, "find case=%d text=%s", static_cast<int>(wp),
                          lp ? reinterpret_cast<const char*>(lp) : "");
            Log(line);
            return g_findResult;
        case zt::VWM_PRINT: {
            HDC dc = *reinterpret_cast<HDC*>(reinterpret_cast<char*>(lp) + 16);
            std::snprintf(line, sizeof line, "print dc=%s", GetObjectType(dc) == OBJ_MEMDC ? "memdc" : "other");
            Log(line);
            DeleteDC(dc);
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(w, &ps);
            std::snprintf(line, sizeof line, "paint text=%06lx back=%06lx",
                          static_cast<unsigned long>(SendMessageA(control, zt::VWM_GETTEXTCOLOR, 0, 0)),
                          static_cast<unsigned long>(SendMessageA(control, zt::VWM_GETBACKCOLOR, 0, 0)));
            Log(line);
            EndPaint(w, &ps);
            return 0;
        }
        default:
            if (zt::IsHandedBackMouseMessage(m)) zt::HandMouseBack(w, control, control, m, wp, lp);
            return DefWindowProcA(w, m, wp, lp);
    }
}

}  // namespace

extern "C" {

__declspec(dllexport) void WINAPI FakeConfigure(int openResult, int openError, int findResult) {
    g_openResult = openResult;
    g_openError = openError;
    g_findResult = findResult;
}

// Copies the log into `buffer` and empties it.
__declspec(dllexport) int WINAPI FakeLog(char* buffer, int size) {
    int n = static_cast<int>(g_log.size());
    if (buffer && size > 0) {
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s", g_log.c_str());
        g_log.clear();
    }
    return n;
}

__declspec(dllexport) HWND WINAPI FakeViewWindow() { return g_view; }

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        return zt::RegisterGlobalViewClass(module, "ZTVMWIN32", FakeViewProc);
    }
    if (reason == DLL_PROCESS_DETACH) zt::UnregisterGlobalViewClass(module, "ZTVMWIN32");
    return TRUE;
}

}
