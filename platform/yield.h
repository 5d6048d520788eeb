// DoEvents: handle the window messages that are waiting, then return.
#pragma once

struct tagMSG;

namespace rt {

// Returns false when a WM_QUIT was met; the quit is posted again so that the
// loop that owns it still sees it.
bool DoEvents();

// What DoEvents does with each message before dispatching it, as the loop it
// yields for would (a modal dialog's keys); true when the filter took the
// message. nullptr: every message is dispatched.
using YieldFilter = bool (*)(tagMSG& msg);
void SetYieldFilter(YieldFilter filter);

}  // namespace rt
