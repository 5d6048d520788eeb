#include "platform/testing/soon_inside_loop.h"

#include <map>

#include "platform/forms/modal.h"

namespace rt {

namespace {
std::map<UINT_PTR, SoonInsideLoop*>& Pending() {
    static std::map<UINT_PTR, SoonInsideLoop*> pending;
    return pending;
}
}  // namespace

SoonInsideLoop::SoonInsideLoop(std::function<void()> step, UINT delayMs) : step_(std::move(step)) {
    Arm(delayMs);
}

SoonInsideLoop::~SoonInsideLoop() { Disarm(); }

void SoonInsideLoop::Arm(UINT delayMs) {
    id_ = SetTimer(nullptr, 0, delayMs, &SoonInsideLoop::Tick);
    if (id_) Pending()[id_] = this;
}

void SoonInsideLoop::Disarm() {
    if (!id_) return;
    KillTimer(nullptr, id_);
    Pending().erase(id_);
    id_ = 0;
}

void CALLBACK SoonInsideLoop::Tick(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = Pending().find(id);
    if (it == Pending().end()) {
        KillTimer(nullptr, id);
        return;
    }
    SoonInsideLoop* self = it->second;
    self->Disarm();
    // A yield inside a window's load is not yet the modal loop: wait for it.
    if (!ModalShown()) {
        self->Arm(10);
        return;
    }
    std::function<void()> step = std::move(self->step_);
    if (step) step();
}

}  // namespace rt
