// What a border or a picture is drawn on: a window or a picture box whose
// lines are given in its scale (twips or pixels), and the control that a
// border goes around, as the run time's Line method and control members
// gave them.
#pragma once

#include "platform/forms/forms.h"

namespace rt {

// ScaleMode values.
constexpr int kScaleTwips = 1;
constexpr int kScalePixels = 3;

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int ScaleMode() const = 0;
    virtual void SetScaleMode(int mode) = 0;
    // Every pixel from (x1, y1) to (x2, y2) but the end point, in the canvas's scale.
    virtual void Line(long x1, long y1, long x2, long y2, OleColor colour) = 0;
    // The four edges of the rectangle, every corner included, not filled.
    virtual void Box(long x1, long y1, long x2, long y2, OleColor colour) = 0;
};

// A control with its place in its container.
class CanvasClient {
public:
    virtual ~CanvasClient() = default;
    // Outer place and size in the container's coordinates (twips).
    virtual long Left() const = 0;
    virtual long Top() const = 0;
    virtual long Width() const = 0;
    virtual long Height() const = 0;
    // The container, nullptr when the control has none that can be drawn on.
    virtual Canvas* Parent() = 0;
    // The control itself as a canvas, nullptr when it cannot be drawn on.
    virtual Canvas* Self() = 0;
    // The inner size in the control's own scale.
    virtual long ScaleWidth() const = 0;
    virtual long ScaleHeight() const = 0;
};

}  // namespace rt
