// Stands in for the system's Quick View program in the tests: writes the
// command line it was given and the place its startup record asked for to
// ran.txt beside itself, then ends.
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    static char record[8192];
    int length = std::snprintf(record, sizeof record, "%s\n%lu %lu %lu %lu %lu %u", GetCommandLineA(),
                               startup.dwFlags, startup.dwX, startup.dwY, startup.dwXSize, startup.dwYSize,
                               static_cast<unsigned>(startup.wShowWindow));
    if (length < 0) return 1;
    if (length >= static_cast<int>(sizeof record)) length = sizeof record - 1;
    char out[MAX_PATH + 16] = {}, part[MAX_PATH + 16] = {};
    GetModuleFileNameA(nullptr, out, MAX_PATH);
    char* cut = std::strrchr(out, '\\');
    std::strcpy(cut ? cut + 1 : out, "ran.txt");
    std::strcpy(part, out);
    std::memcpy(std::strrchr(part, '.'), ".tmp", 4);
    HANDLE f = CreateFileA(part, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, record, static_cast<DWORD>(length), &written, nullptr);
    CloseHandle(f);
    MoveFileA(part, out);
    return 0;
}
