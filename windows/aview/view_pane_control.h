// The view pane as one of the viewer window's controls (`TheView`, a viewer
// control): the walks over every window's controls reach it for the
// program's colours (SetColors) and fonts (the font dialog, the fixed-font
// option).
#pragma once

#include "platform/forms/forms.h"
#include "windows/aview/view_pane.h"

namespace aview {

class ViewPaneControl : public rt::Control {
public:
    explicit ViewPaneControl(ViewPane& pane)
        : rt::Control(rt::ControlKind::ViewerControl, "TheView", pane.Hwnd()), pane_(pane) {}

    void SetBackColor(rt::OleColor colour) override {
        rt::Control::SetBackColor(colour);
        pane_.SetBackColor(colour);
    }
    void SetForeColor(rt::OleColor colour) override {
        rt::Control::SetForeColor(colour);
        pane_.SetForeColor(colour);
    }
    void SetFillColor(rt::OleColor colour) override { pane_.SetFillColor(colour); }
    void SetTextColor(rt::OleColor colour) override { pane_.SetTextColor(colour); }
    void SetFontName(const std::string& face) override { pane_.SetFontName(face); }
    void SetFontSize(double points) override { pane_.SetFontSize(static_cast<float>(points)); }
    void SetFontBold(bool bold) override { pane_.SetFontBold(bold); }
    void Refresh() override { pane_.Refresh(); }

private:
    ViewPane& pane_;
};

}  // namespace aview
