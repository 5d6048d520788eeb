// Taking a text that a control puts on the clipboard while keeping the
// user's clipboard: what the clipboard held is copied aside, the control
// copies, its text is read, and the earlier content is put back.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace core {

// Raises 521 (can't open clipboard) when another program holds the clipboard
// for longer than a moment, before `copy` has run. A clipboard without text
// after `copy` gives "".
std::string CopiedTextKeepingClipboard(HWND owner, const std::function<void()>& copy);

}  // namespace core
