// Copying the selected lines to the clipboard as CF_TEXT, each line ended
// by CR LF.
#include <cstring>
#include <string>

#include "modules/common/protocol.h"
#include "modules/winfile/host/string_list.h"
#include "modules/winfile/host/view_window.h"
#include "platform/win_handles.h"

namespace winfile {
namespace {

// Holds the wait cursor for one scope, so every later return puts the previous cursor back.
// Copying is deleted so that the restore happens once.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
private:
    HCURSOR previous_;
};

}  // namespace

void CopySelectedLines(HWND window, WinFileContext& context) {
    // Without a selection there is nothing to copy.
    if (context.SelStart < 0 || context.SelEnd < context.SelStart || context.SelStart >= context.LineCount) return;
    const int last = std::min(context.SelEnd, context.LineCount - 1);

    rt::ScopedClipboard clipboard(window);
    if (!clipboard.Open()) {
        SendToControl(window, zt::VWM_ERROR, zt::VERR_CLIPBOARD);
        return;
    }
    std::string text;
    for (int line = context.SelStart; line <= last; ++line) {
        text += LineText(context, line);
        text += "\r\n";
    }
    // CF_TEXT needs a closing NUL, hence the extra byte, and the clipboard takes only movable
    // memory.
    rt::ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!block.Get()) {
        SendToControl(window, zt::VWM_ERROR, zt::VERR_NOMEMORY);
        return;
    }
    WaitCursor wait;
    {
        // The inner scope ends the lock before the block is handed to the clipboard.
        rt::ScopedGlobalLock lock(block.Get());
        if (!lock.Get()) {
            SendToControl(window, zt::VWM_ERROR, zt::VERR_NOMEMORY);
            return;
        }
        std::memcpy(lock.Get(), text.c_str(), text.size() + 1);
    }
    // Emptied only once the new text is complete, so a failed allocation leaves the old contents
    // in place.
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, block.Get())) {
        SendToControl(window, zt::VWM_ERROR, zt::VERR_CLIPBOARD);
        return;
    }
    block.Release();  // the clipboard owns it now
}

}  // namespace winfile
