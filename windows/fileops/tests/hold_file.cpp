// Holds a file open for the tests, as another program would: opens it with
// no sharing at all ("none") or letting others read it ("read"), sets the
// ready event, and keeps it open until the release event is set.
//   hold_file PATH none|read READY_EVENT RELEASE_EVENT
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    DWORD share = std::strcmp(argv[2], "read") == 0 ? FILE_SHARE_READ : 0;
    HANDLE file = CreateFileA(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, argv[4]);
    if (!ready || !release) return 4;
    SetEvent(ready);
    WaitForSingleObject(release, 60000);
    CloseHandle(file);
    return 0;
}
