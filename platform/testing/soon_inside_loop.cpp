#include "platform/testing/soon_inside_loop.h"

#include <map>

namespace rt {

namespace {
std::map<UINT_PTR, std::function<void()>>& Steps() {
    static std::map<UINT_PTR, std::function<void()>> steps;
    return steps;
}
}  // namespace

SoonInsideLoop::SoonInsideLoop(std::function<void()> step, UINT delayMs) {
    id_ = SetTimer(nullptr, 0, delayMs, &SoonInsideLoop::Tick);
    if (id_) Steps()[id_] = std::move(step);
}

SoonInsideLoop::~SoonInsideLoop() {
    if (!id_) return;
    KillTimer(nullptr, id_);
    Steps().erase(id_);
}

void CALLBACK SoonInsideLoop::Tick(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    auto it = Steps().find(id);
    if (it == Steps().end()) return;
    std::function<void()> step = std::move(it->second);
    Steps().erase(it);
    step();
}

}  // namespace rt
