// A window object over a real HWND: Show, Enabled, the place in twips and
// the screen's size, as the run time's Form and Screen objects gave them.
//
// A derived window creates its HWND in Form_Load and hands it over with
// SetHwnd; Unload destroys it (an MDI child through its MDI client). A window
// whose HWND is destroyed by someone else calls NoteDestroyed() from its
// WM_DESTROY so that it leaves Forms(). A window object destroyed while its
// HWND lives clears the HWND's GWLP_USERDATA (where the window procedure
// finds its object) before it destroys the HWND.
#pragma once

#include <windows.h>

#include "platform/forms/forms.h"

namespace rt {

class WinForm : public Form {
public:
    using Form::Form;
    ~WinForm() override;

    HWND Hwnd() const { return hwnd_; }
    void SetHwnd(HWND hwnd) { hwnd_ = hwnd; }
    WindowHandle Handle() const override { return hwnd_; }

    // Shows the window and makes it the active one (an MDI child becomes the
    // MDI client's active child).
    void Show() override;
    void SetEnabled(bool enabled) override;
    long Left() const override;
    long Top() const override;
    long Width() const override;
    long Height() const override;
    void Move(long left, long top) override;
    void Move(long left, long top, long width, long height) override;

    // The buttons that Enter and Escape press while the window is shown modal
    // (platform/forms/modal.h): the run time's Default and Cancel. The default
    // button gets the default push-button look; nullptr clears either.
    void SetDefaultButton(HWND button);
    void SetCancelButton(HWND button) { cancelButton_ = button; }
    HWND DefaultButton() const { return defaultButton_; }
    HWND CancelButton() const { return cancelButton_; }

protected:
    void DestroyWindowObject() override;

private:
    RECT PlaceInPixels() const;
    HWND hwnd_ = nullptr;
    HWND defaultButton_ = nullptr;
    HWND cancelButton_ = nullptr;
};

// The screen's size in twips.
long ScreenWidth();
long ScreenHeight();

// True when the window is a child of an MDI client.
bool IsMdiChild(HWND hwnd);

}  // namespace rt
