// Win32 adapters for the run time's control colours. A window keeps one
// WinControl (or ListViewControl) per child control and lists it with
// Form::AddControl; colour changes then show on the real control:
//  - static, list box, edit and button children are painted by their
//    parent, so the parent's window procedure answers WM_CTLCOLORSTATIC,
//    WM_CTLCOLORLISTBOX, WM_CTLCOLOREDIT and WM_CTLCOLORBTN with
//    AnswerCtlColor (a transparent label gets a hollow brush);
//  - a list view takes its colours through LVM_SETBKCOLOR, LVM_SETTEXTBKCOLOR
//    and LVM_SETTEXTCOLOR;
//  - a window class of our own (picture box) erases with BackBrush().
#pragma once

#include <windows.h>

#include "platform/forms/forms.h"
#include "platform/win_handles.h"

namespace rt {

// The COLORREF of a control colour (a system colour is looked up now).
COLORREF ColorRefOf(OleColor colour);

class WinControl : public Control {
public:
    WinControl(ControlKind kind, std::string name, HWND hwnd = nullptr)
        : Control(kind, std::move(name), hwnd) {}
    HWND Hwnd() const { return static_cast<HWND>(Handle()); }
    // A solid brush of BackColor, owned by the control.
    HBRUSH BackBrush();
    void SetCaption(const std::string& text) override;

protected:
    void ColoursChanged() override;

private:
    ScopedGdiObj<HBRUSH> brush_;
    COLORREF brushColour_ = CLR_INVALID;
};

class ListViewControl : public WinControl {
public:
    ListViewControl(std::string name, HWND hwnd = nullptr) : WinControl(ControlKind::ListView, std::move(name), hwnd) {}

protected:
    void ColoursChanged() override;
};

// The answer to a WM_CTLCOLOR* message for the child `child` of `form`:
// sets the DC's colours from the child's control and gives its brush;
// nullptr when the child is not one of the form's controls (the caller then
// passes the message on to the default procedure).
HBRUSH AnswerCtlColor(const Form& form, HDC dc, HWND child);

}  // namespace rt
