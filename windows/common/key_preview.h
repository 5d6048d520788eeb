// The viewer windows' key preview. Every key message that a message loop of
// the thread takes from the queue (the main loop, a yield, the loop of a
// message box or of a modal window) is first shown to the viewer window that
// holds the key's target, as windows::kPreviewKeyMessage; so a key coming up
// while some inner loop runs still reaches the window that saw it go down.
// One KeyPreview object keeps the preview on for its life (the main window's).
#pragma once

#include <windows.h>

namespace windows {

class KeyPreview {
public:
    KeyPreview();
    ~KeyPreview();
    KeyPreview(const KeyPreview&) = delete;
    KeyPreview& operator=(const KeyPreview&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK hook_ = nullptr;
};

// The MDI child (a viewer window) that holds the window, or nullptr.
HWND ViewerWindowOf(HWND hwnd);

// Tells every MDI child of the client that the keys it saw go down will not
// come up in it (the program has lost the activation).
void ReleaseKeysOfEveryViewer(HWND mdiClient);

}  // namespace windows
