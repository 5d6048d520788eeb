/*
 * Starts a program with a startup record built from a control's place, finds its window by process
 * id and can end it. Each handle is held twice: as a 32-bit number that callers may read and set,
 * and in an owner that closes it. StartProc sets both along with the process id, which
 * FindMyWindowPartial needs.
 */
#include "core/launch/run_exe.h"

#include <vector>

#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/yield.h"

namespace core {

namespace {

// Windows handles carry no more than 32 significant bits, so the trip through int32_t and back,
// with sign extension, loses nothing.
HANDLE AsHandle(int32_t value) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(value)); }
int32_t AsValue(HANDLE handle) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(handle)); }

}  // namespace

// A number equal to the owner's handle is closed through the owner, or it would be closed a second
// time later. A number set from outside is closed directly, and the owner keeps its own.
void RunExe::CloseHandleOf(int32_t& handle, rt::AutoCloseHandle& owned) {
    if (handle == 0) return;
    if (AsHandle(handle) == owned.Get()) {
        owned.Reset();
    } else {
        CloseHandle(AsHandle(handle));
    }
    handle = 0;
}

void RunExe::KillProc() {
    if (procHandle_ == 0) return;
    // Has to come before the closing, which zeroes the handle it needs.
    TerminateProcess(AsHandle(procHandle_), 0);
    CloseHandleOf(procHandle_, process_);
    CloseHandleOf(thrdHandle_, thread_);
}

int16_t RunExe::StartProc(const ControlPlace& control) {
    StartupPlacement place = PlacementFromControl(control, rt::TwipsPerPixelX(), rt::TwipsPerPixelY());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESIZE | STARTF_USEPOSITION;
    startup.wShowWindow = SW_SHOWNORMAL;
    startup.dwX = static_cast<DWORD>(place.x);
    startup.dwY = static_cast<DWORD>(place.y);
    startup.dwXSize = static_cast<DWORD>(place.width);
    startup.dwYSize = static_cast<DWORD>(place.height);
    PROCESS_INFORMATION info{};
    std::vector<char> line(commandLine_.begin(), commandLine_.end());
    line.push_back('\0');
    if (!CreateProcessA(runLine_.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_SEPARATE_WOW_VDM, nullptr,
                        nullptr, &startup, &info)) {
        rt::MsgBox("Error Starting Application", rt::vbOKOnly, rt::App::Title);
        info = PROCESS_INFORMATION{};
    }
    // The handles of an earlier start are ours to close; the process itself goes on.
    process_.Reset(info.hProcess);
    thread_.Reset(info.hThread);
    procHandle_ = AsValue(info.hProcess);
    thrdHandle_ = AsValue(info.hThread);
    processId_ = info.dwProcessId;
    threadId_ = info.dwThreadId;
    // A handle of 40000 gives -1, yet procHandle_ keeps the full value for KillProc.
    if (procHandle_ > INT16_MAX || procHandle_ < INT16_MIN) return -1;
    return static_cast<int16_t>(procHandle_);
}

int32_t RunExe::FindMyWindowPartial() {
    // owner stays 0 for a window that vanishes during the walk, so an id of 0 could match it.
    if (processId_ == 0) return 0;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        char title[256] = {};
        GetWindowTextA(window, title, 255);
        if (owner == processId_) return static_cast<int32_t>(reinterpret_cast<intptr_t>(window));
        rt::DoEvents();
    }
    return 0;
}

ControlPlace PlaceOfControl(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // The rectangle is passed as two points, turning both corners from screen to parent
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    ControlPlace place;
    place.Left = static_cast<double>(rt::PixelsToTwipsX(r.left));
    place.Top = static_cast<double>(rt::PixelsToTwipsY(r.top));
    place.Width = static_cast<double>(rt::PixelsToTwipsX(r.right - r.left));
    place.Height = static_cast<double>(rt::PixelsToTwipsY(r.bottom - r.top));
    return place;
}

}  // namespace core
