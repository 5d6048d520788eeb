// What the program's dialog windows share: a dialog frame of the platform
// (platform/controls/dialog_frame.h) whose messages go to the window object,
// closing that unloads the window, and for the font selector and the About
// window the inset-and-raised panel, drawn again at every paint.
#pragma once

#include <windows.h>

#include "platform/controls/dialog_frame.h"
#include "platform/forms/win_form.h"
#include "windows/common/dialog_border.h"

namespace windows {

class DialogWindow : public rt::WinForm {
public:
    using rt::WinForm::WinForm;
    const DialogBorder& Frame() const { return frame_; }

protected:
    // Makes the window from its frame description (its procedure is this class's) and
    // hands it over; nullptr when it cannot be made.
    HWND CreateFrame(rt::DialogFrameShape shape);
    // Sets the panel up for the window's size and draws it; from then on
    // every paint draws it again.
    void DrawFrame();
    // The window's own messages, before the shared ones; true when answered.
    virtual bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);
    DialogBorder frame_;
};

}  // namespace windows
