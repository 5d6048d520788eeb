// The inset-and-raised panel that the font selector and the About window
// draw along their inside edges with a CBorder3D: two lines inset, two lines
// raised right inside them, from two pixels below the top of the client
// area. Set up once the window exists; drawn at load and at every paint.
#pragma once

#include <windows.h>

#include <memory>

#include "core/border3d/border3d.h"
#include "platform/canvas/dc_canvas.h"

namespace windows {

class DialogBorder {
public:
    // Sets the frame's properties for the window's inner size, in the order
    // the windows were designed with.
    void SetUp(HWND window);
    // Draws the frame; nothing before SetUp.
    void Refresh();
    const core::CBorder3D* Border() const { return border_.get(); }

private:
    std::unique_ptr<rt::WindowCanvas> canvas_;
    std::unique_ptr<core::CBorder3D> border_;
};

}  // namespace windows
