// The view pane `TheView` as the viewer window uses it: the members of the
// viewer control that picking and the commands set, its window, and its
// events (picking::ViewControl). ztview::ZtViewClient is the viewer control's
// own implementation; a plain pane stands in when the control cannot be had.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "windows/aview/view_commands.h"

namespace aview {

class ViewPane : public CommandView {
public:
    virtual HWND Hwnd() const = 0;
    bool Created() const { return Hwnd() != nullptr; }
    core::ControlPlace Place() override { return core::PlaceOfControl(Hwnd()); }

    // The control's colours (OLE colours) and a redraw.
    virtual void SetBackColor(int32_t colour) = 0;
    virtual void SetFillColor(int32_t colour) = 0;
    virtual void SetForeColor(int32_t colour) = 0;
    virtual void SetTextColor(int32_t colour) = 0;
    virtual void Refresh() = 0;
};

// The pane for a viewer window: the viewer control ZtView32.OCX from the
// program's directory when it can be had, else a plain pane that names the
// file it was given.
std::unique_ptr<ViewPane> CreateViewPane(HWND parent);

}  // namespace aview
