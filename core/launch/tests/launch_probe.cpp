// Started by the launch tests. "window": shows a window placed by the
// startup record and waits to be ended (it ends itself after 20 s). Otherwise
// writes its command line to ran.txt beside itself and ends.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// ran.txt beside this program.
void RecordPath(char (&path)[MAX_PATH + 16]) {
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* cut = std::strrchr(path, '\\');
    std::strcpy(cut ? cut + 1 : path, "ran.txt");
}

int ShowWindowAndWait(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.lpszClassName = "LaunchProbeWindow";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, wc.lpszClassName, "launch probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    ShowWindow(w, SW_SHOWDEFAULT);
    SetTimer(nullptr, 0, 20000, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER) break;
        DispatchMessageA(&msg);
    }
    return 3;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR args, int) {
    if (std::strcmp(args, "window") == 0) return ShowWindowAndWait(instance);
    int count = 0;
    if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count)) LocalFree(argv);
    static char record[40000];
    int length = std::snprintf(record, sizeof record, "%s\n%d", GetCommandLineA(), count);
    char out[MAX_PATH + 16], part[MAX_PATH + 16];
    RecordPath(out);
    std::memcpy(part, out, sizeof part);
    std::memcpy(std::strrchr(part, '.'), ".tmp", 4);  // no longer than the record's own name
    HANDLE f = CreateFileA(part, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, record, static_cast<DWORD>(length < 0 ? 0 : length < static_cast<int>(sizeof record) ? length : static_cast<int>(sizeof record) - 1), &written, nullptr);
    CloseHandle(f);
    MoveFileA(part, out);
    return 0;
}
