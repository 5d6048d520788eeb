// For tests of modal windows: runs a step from inside the modal loop
// (platform/forms/modal.h) that is running 20 ms from now or later (a
// thread timer), as a user acting on a dialog.
#pragma once

#include <windows.h>

#include <functional>

namespace rt {

class SoonInsideLoop {
public:
    explicit SoonInsideLoop(std::function<void()> step, UINT delayMs = 20);
    ~SoonInsideLoop();
    SoonInsideLoop(const SoonInsideLoop&) = delete;
    SoonInsideLoop& operator=(const SoonInsideLoop&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
    void Arm(UINT delayMs);
    void Disarm();
    std::function<void()> step_;
    UINT_PTR id_ = 0;
};

}  // namespace rt
