// One outside program started with its first window over a control, kept so
// that it can be ended later. Each viewer window owns one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/launch/startup_placement.h"
#include "platform/win_handles.h"

namespace core {

class RunExe {
public:
    RunExe() = default;
    RunExe(const RunExe&) = delete;
    RunExe& operator=(const RunExe&) = delete;

    // Ends the started process with exit code 0 and closes its handles;
    // nothing when ProcHandle is 0. The handles read 0 afterwards.
    void KillProc();

    int32_t ProcHandle() const { return procHandle_; }
    void SetProcHandle(int32_t handle) { procHandle_ = handle; }
    const std::string& RunLine() const { return runLine_; }
    void SetRunLine(std::string program) { runLine_ = std::move(program); }
    int32_t ThrdHandle() const { return thrdHandle_; }
    void SetThrdHandle(int32_t handle) { thrdHandle_ = handle; }
    const std::string& CommandLine() const { return commandLine_; }
    void SetCommandLine(std::string line) { commandLine_ = std::move(line); }

    // Starts RunLine with CommandLine, its first window at the control's
    // offsets inside its own window and of the control's size, in pixels.
    // The process handle, 0 when the start failed ("Error Starting
    // Application" has then been shown); -1 for a handle past 16 bits.
    int16_t StartProc(const ControlPlace& control);

    // The first top-level window, in z-order, of the started process; 0 when it has none.
    int32_t FindMyWindowPartial();

private:
    void CloseHandleOf(int32_t& handle, rt::AutoCloseHandle& owned);

    int32_t procHandle_ = 0;
    int32_t thrdHandle_ = 0;
    std::string runLine_;
    std::string commandLine_;
    DWORD processId_ = 0;
    DWORD threadId_ = 0;
    // The handles of the last start, closed when replaced or when the object goes.
    rt::AutoCloseHandle process_;
    rt::AutoCloseHandle thread_;
};

// A child window's offsets inside its parent's client area and its size, in twips.
ControlPlace PlaceOfControl(HWND control);

}  // namespace core
