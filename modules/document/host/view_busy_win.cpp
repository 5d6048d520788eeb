#include "modules/document/host/view_busy_win.h"

#include <algorithm>
#include <vector>

namespace wp {

namespace {

struct BusyWindow {
    HWND view;
    HGLOBAL handle;
    DocContext* record;
    bool destroyPending;
};

std::vector<BusyWindow>& Busy() {
    static std::vector<BusyWindow> busy;
    return busy;
}

BusyWindow* Find(HWND view) {
    for (auto& b : Busy())
        if (b.view == view) return &b;
    return nullptr;
}

}  // namespace

bool IsBusy(HWND view) { return Find(view) != nullptr; }

bool AnyBusy() { return !Busy().empty(); }

bool DestroyPending(HWND view) {
    BusyWindow* b = Find(view);
    return b && b->destroyPending;
}

bool DeferDestroy(HWND view) {
    BusyWindow* b = Find(view);
    if (!b) return false;
    b->destroyPending = true;
    return true;
}

BusyScope::BusyScope(HWND view, HGLOBAL recordHandle, DocContext* record) : view_(view) {
    Busy().push_back({view, recordHandle, record, false});
}

BusyScope::~BusyScope() {
    auto& busy = Busy();
    auto it = std::find_if(busy.begin(), busy.end(), [&](const BusyWindow& b) { return b.view == view_; });
    if (it == busy.end()) return;
    const BusyWindow done = *it;
    busy.erase(it);
    if (done.destroyPending) ReleaseRecord(done.handle, done.record);
}

}  // namespace wp
