// The view windows whose long loops (printing, mouse selection) are running.
// While a loop pumps messages, an open or a second print on the same window
// is refused, and its destruction is deferred until the loop has ended.
#pragma once

#include <windows.h>

#include "modules/document/doc_context/doc_context.h"

namespace wp {

// Frees everything a view window's record holds, and the record itself.
void ReleaseRecord(HGLOBAL recordHandle, DocContext* c);

bool IsBusy(HWND view);
// Whether such a loop runs on any view window of the module.
bool AnyBusy();
// Whether WM_DESTROY has come while the window's loop runs.
bool DestroyPending(HWND view);
// At WM_DESTROY: when a loop runs on the window, marks the destruction to be
// finished by it and answers true.
bool DeferDestroy(HWND view);

class BusyScope {
public:
    BusyScope(HWND view, HGLOBAL recordHandle, DocContext* record);
    ~BusyScope();  // finishes a deferred destruction
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    HWND view_;
};

}  // namespace wp
