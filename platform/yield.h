// DoEvents: handle the window messages that are waiting, then return.
#pragma once

namespace rt {

// Returns false when a WM_QUIT was met; the quit is posted again so that the
// loop that owns it still sees it.
bool DoEvents();

}  // namespace rt
