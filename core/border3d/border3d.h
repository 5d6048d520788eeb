// CBorder3D: a three-dimensional border of one-pixel lines drawn on a canvas
// around or inside a control (the client), or around or inside a rectangle
// given in twips, in one of nine styles:
//   0 none (with ActOnNone an outline in Background), 1 inset outline,
//   2 raised outline, 3 etched around the client, 4 panel around the client,
//   5 panel inside the client, 6 etched around the rectangle, 7 panel around
//   the rectangle, 8 panel inside the rectangle.
// A panel is an outer bevel, a gap of BorderWidth pixels and an inner bevel,
// each bevel BevelWidth lines thick. The object draws only in Refresh and
// keeps no drawing of its own. Coordinates are 16-bit twips: a value or a
// result beyond that range raises the overflow error (6).
#pragma once

#include <cstdint>

#include "platform/canvas/canvas.h"
#include "platform/runtime_error.h"

namespace core {

// The errors of Refresh (source "CBorder3D").
constexpr int32_t kErrBorderNotSet = rt::kObjectErrorBase + 1024;    // &H80040400
constexpr int32_t kErrBorderAmbiguous = rt::kObjectErrorBase + 1025;  // &H80040401

enum Bevel : int16_t { BevelNone = 0, BevelInset = 1, BevelRaised = 2 };

class CBorder3D {
public:
    // The size of one pixel in twips, horizontally and vertically (the
    // screen's twips per pixel, rounded to whole numbers).
    CBorder3D(int twipsPerPixelX, int twipsPerPixelY);

    void SetClient(rt::CanvasClient* client) { client_ = client; }
    rt::CanvasClient* Client() const { return client_; }
    void SetCanvas(rt::Canvas* canvas) { canvas_ = canvas; }
    rt::Canvas* Canvas() const { return canvas_; }

    // Out-of-range values are ignored: the old value stays.
    void SetStyle3D(int32_t style);
    void SetBevelInner(int32_t bevel);
    void SetBevelOuter(int32_t bevel);
    void SetBevelWidth(int32_t pixels);   // 1 or more
    void SetBorderWidth(int32_t pixels);  // 0 or more
    int16_t Style3D() const { return style_; }
    int16_t BevelInner() const { return inner_; }
    int16_t BevelOuter() const { return outer_; }
    int16_t BevelWidth() const { return bevelWidth_; }
    int16_t BorderWidth() const { return borderWidth_; }

    // The rectangle of styles 6 to 8 on the canvas, in twips.
    void SetLeft(int32_t twips) { left_ = Int16(twips); }
    void SetTop(int32_t twips) { top_ = Int16(twips); }
    void SetWidth(int32_t twips) { width_ = Int16(twips); }
    void SetHeight(int32_t twips) { height_ = Int16(twips); }
    int16_t Left() const { return left_; }
    int16_t Top() const { return top_; }
    int16_t Width() const { return width_; }
    int16_t Height() const { return height_; }

    rt::OleColor Highlight = static_cast<rt::OleColor>(0x80000014u);   // 3D highlight
    rt::OleColor Shadow = static_cast<rt::OleColor>(0x80000010u);      // button shadow
    rt::OleColor Background = static_cast<rt::OleColor>(0x8000000Fu);  // button face
    bool ActOnNone = false;

    // Draws the border for the current properties. Without a canvas, styles
    // 0 to 3 draw on the client's container and style 5 on the client itself
    // (the choice is kept); with neither canvas nor client it raises
    // kErrBorderNotSet, and styles 4, 6, 7 and 8 without a canvas raise
    // kErrBorderAmbiguous. A style that needs the client while none is set
    // raises error 91. The canvas's scale mode is twips while it draws and
    // is given back afterwards, also when an error ends the drawing.
    void Refresh();

    static int16_t Int16(int64_t value);

private:
    struct Rect {
        int16_t l, t, r, b;
    };
    rt::Canvas& ChooseCanvas();
    rt::CanvasClient& NeedClient() const;
    void Draw(rt::Canvas& canvas);
    Rect AroundClient(int pixels) const;
    Rect PanelAround(int16_t x, int16_t y, int16_t w, int16_t h) const;
    int16_t PanelThickness() const;
    void Outline(rt::Canvas& canvas, const Rect& r, bool raised);
    void Etched(rt::Canvas& canvas, const Rect& r);
    void Bevels(rt::Canvas& canvas, Rect r);
    void OneBevel(rt::Canvas& canvas, const Rect& r, int16_t kind);

    int16_t px_, py_;
    rt::CanvasClient* client_ = nullptr;
    rt::Canvas* canvas_ = nullptr;
    int16_t style_ = 0;
    int16_t inner_ = BevelNone;
    int16_t outer_ = BevelRaised;
    int16_t bevelWidth_ = 3;
    int16_t borderWidth_ = 2;
    int16_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace core
