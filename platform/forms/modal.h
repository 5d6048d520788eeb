// Showing a window modal, as the run time's Show vbModal did.
//
//   rt::ShowModal(form, owner) loads the window when it is not loaded yet
//   (its Form_Load creates the HWND), gives it `owner` as its owner window
//   when it has none (nullptr: the thread's active window), disables every
//   other enabled, visible top-level window of the program, shows the window
//   and runs its own message loop. The call returns when the window unloads
//   (or is destroyed), when it hides, or when WM_QUIT arrives; the windows
//   that it disabled are enabled again before the dialog window goes away, so
//   the owner becomes the active window again.
//
// Keys while the dialog is shown
//   Escape presses the window's Cancel button and Enter its default button
//   (WinForm::SetCancelButton, WinForm::SetDefaultButton), unless the control
//   with the focus wants the key itself (WM_GETDLGCODE); Enter on a focused
//   push button presses that button. A press is the button's BN_CLICKED sent
//   to its parent, as a click would. Tab, the arrow keys and mnemonics move
//   as in a dialog box (IsDialogMessage). Before any of this every message
//   goes to the program's message preview (SetMessagePreview), as in the
//   main loop, so the viewer windows keep their key preview. A handler that
//   yields while the dialog is shown (DoEvents) passes the messages it takes
//   the same way, so a key pressed meanwhile still reaches the dialog.
//
// Closing
//   Alt+F4 and the close box arrive as WM_CLOSE at the window's procedure:
//   a window that unloads itself there (or lets DefWindowProc destroy it)
//   ends the modal show with ModalEnd::Unloaded. On WM_QUIT the window is
//   unloaded, the quit is posted again for the program's own loop, and the
//   call returns ModalEnd::Quit.
//
// Results
//   The caller keeps the window object and reads what the dialog left in it
//   (its members, or the program-wide values it set) after the call.
//
// Windows that were unloaded during the modal show are not collected here
// (the handler that opened the dialog may belong to one of them); the main
// loop collects them.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/forms/win_form.h"

namespace rt {

enum class ModalEnd {
    Unloaded,  // the window unloaded itself or was destroyed
    Hidden,    // the window hid itself and is still loaded
    Quit,      // WM_QUIT arrived; it was posted again
};

ModalEnd ShowModal(WinForm& form, HWND owner = nullptr);

// True while a window is shown modal by ShowModal (nested shows included).
bool ModalShown();

// The program's message preview, run first for every message by the main
// loop and by the modal loop; true when it took the message whole.
using MessagePreview = std::function<bool(MSG&)>;
void SetMessagePreview(MessagePreview preview);
bool PreviewMessage(MSG& msg);

}  // namespace rt
