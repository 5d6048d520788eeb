/*
 * Turns the border settings into boxes and lines on a canvas. Refresh settles which canvas to use,
 * switches it to twips and calls Draw, which works out a rectangle for the style and passes it to
 * Outline, Etched or Bevels. Right and bottom in these rectangles are the position of the last
 * pixel drawn, not one past it. Sums are made in 64 bits and narrowed through Int16, so an
 * overflow raises an error, and lines drawn before that error stay on the canvas.
 */
#include "core/border3d/border3d.h"

#include "platform/runtime_error.h"

namespace core {

namespace {
constexpr const char* kSource = "CBorder3D";

// Gives the canvas its scale mode back however the drawing ends.
class TwipsWhileDrawing {
public:
    explicit TwipsWhileDrawing(rt::Canvas& canvas) : canvas_(canvas), kept_(canvas.ScaleMode()) {
        canvas_.SetScaleMode(rt::kScaleTwips);
    }
    ~TwipsWhileDrawing() { canvas_.SetScaleMode(kept_); }
    // A copy would restore the scale mode a second time, so copying is ruled out.
    TwipsWhileDrawing(const TwipsWhileDrawing&) = delete;
    TwipsWhileDrawing& operator=(const TwipsWhileDrawing&) = delete;

private:
    rt::Canvas& canvas_;
    int kept_;
};
}  // namespace

CBorder3D::CBorder3D(int twipsPerPixelX, int twipsPerPixelY)
    : px_(Int16(twipsPerPixelX)), py_(Int16(twipsPerPixelY)) {}

// Takes 64 bits so that a caller's sum or product cannot wrap before it is checked: 32767 passes,
// 32768 raises. At 15 twips a pixel the limit is reached after 2184 pixels.
int16_t CBorder3D::Int16(int64_t value) {
    if (value < INT16_MIN || value > INT16_MAX) rt::Raise(rt::errOverflow);
    return static_cast<int16_t>(value);
}

// Two checks with different results: 9 is ignored, while 40000 raises the overflow error before
// the range is looked at. The setters below work the same way.
void CBorder3D::SetStyle3D(int32_t style) {
    int16_t v = Int16(style);
    if (v >= 0 && v <= 8) style_ = v;
}
void CBorder3D::SetBevelInner(int32_t bevel) {
    int16_t v = Int16(bevel);
    if (v >= BevelNone && v <= BevelRaised) inner_ = v;
}
void CBorder3D::SetBevelOuter(int32_t bevel) {
    int16_t v = Int16(bevel);
    if (v >= BevelNone && v <= BevelRaised) outer_ = v;
}
void CBorder3D::SetBevelWidth(int32_t pixels) {
    int16_t v = Int16(pixels);
    if (v > 0) bevelWidth_ = v;
}
void CBorder3D::SetBorderWidth(int32_t pixels) {
    int16_t v = Int16(pixels);
    if (v >= 0) borderWidth_ = v;
}

// A canvas that is already set wins for each style. Since the choice is stored, a later change of
// style or client does not move the drawing; SetCanvas(nullptr) makes the next Refresh choose
// again.
rt::Canvas& CBorder3D::ChooseCanvas() {
    if (canvas_) return *canvas_;
    if (!client_) throw rt::RuntimeError(kErrBorderNotSet, "Canvas and/or Client Properties not set.", kSource);
    rt::Canvas* chosen = nullptr;
    switch (style_) {
        case 0:
        case 1:
        case 2:
        case 3: chosen = client_->Parent(); break;
        case 5: chosen = client_->Self(); break;
        default: throw rt::RuntimeError(kErrBorderAmbiguous, "Canvas Property ambiguous.", kSource);
    }
    if (!chosen) rt::Raise(rt::errObjectNotSet);
    canvas_ = chosen;
    return *canvas_;
}

// Reached without a client when a canvas was set directly, because ChooseCanvas then returns
// before its own client check.
rt::CanvasClient& CBorder3D::NeedClient() const {
    if (!client_) rt::Raise(rt::errObjectNotSet);
    return *client_;
}

void CBorder3D::Refresh() {
    rt::Canvas& canvas = ChooseCanvas();
    // Set up after the canvas is chosen and before Draw, which computes in twips and, for style 5,
    // reads the client's inner size from what may be the same object.
    TwipsWhileDrawing twips(canvas);
    Draw(canvas);
}

CBorder3D::Rect CBorder3D::AroundClient(int pixels) const {
    rt::CanvasClient& c = NeedClient();
    int16_t x = Int16(c.Left()), y = Int16(c.Top()), w = Int16(c.Width()), h = Int16(c.Height());
    // Left and top move out by the given pixels, but right and bottom are the first pixel past the
    // client. With 15 twips a pixel, a client at 600 that is 300 wide gives 585 and 900 for one
    // pixel, so pixels 39 and 60 around 40 to 59. Etched passes 2 and gains its second right and
    // bottom line by shifting a box.
    return {Int16(x - int64_t{pixels} * px_), Int16(y - int64_t{pixels} * py_), Int16(int64_t{x} + w),
            Int16(int64_t{y} + h)};
}

int16_t CBorder3D::PanelThickness() const {
    // With bevels of 3 and a gap of 2, two bevels take 2 + 2 * 3 = 8 pixels. With one bevel
    // missing the gap is dropped too, leaving 3.
    if (inner_ != BevelNone && outer_ != BevelNone) return Int16(borderWidth_ + 2 * int64_t{bevelWidth_});
    return bevelWidth_;
}

CBorder3D::Rect CBorder3D::PanelAround(int16_t x, int16_t y, int16_t w, int16_t h) const {
    int64_t a = PanelThickness();
    // One pixel less than on the left, because x + w is already outside. For a thickness of 3, x
    // 600 and w 300 at 15 twips, the edges are 555 and 930: pixels 37 to 39 and 60 to 62.
    return {Int16(x - a * px_), Int16(y - a * py_), Int16(int64_t{x} + w + (a - 1) * px_),
            Int16(int64_t{y} + h + (a - 1) * py_)};
}

void CBorder3D::Draw(rt::Canvas& canvas) {
    switch (style_) {
        case 0:
            if (ActOnNone) {
                Rect r = AroundClient(1);
                canvas.Box(r.l, r.t, r.r, r.b, Background);
            }
            break;
        case 1: Outline(canvas, AroundClient(1), false); break;
        case 2: Outline(canvas, AroundClient(1), true); break;
        case 3: Etched(canvas, AroundClient(2)); break;
        case 4: {
            rt::CanvasClient& c = NeedClient();
            Bevels(canvas, PanelAround(Int16(c.Left()), Int16(c.Top()), Int16(c.Width()), Int16(c.Height())));
            break;
        }
        case 5: {
            rt::CanvasClient& c = NeedClient();
            // One pixel is taken off because the rectangle names the last pixel, not the size.
            Bevels(canvas, {0, 0, Int16(c.ScaleWidth() - px_), Int16(c.ScaleHeight() - py_)});
            break;
        }
        case 6:
            Etched(canvas, {Int16(left_ - 2 * int64_t{px_}), Int16(top_ - 2 * int64_t{py_}),
                            Int16(int64_t{left_} + width_), Int16(int64_t{top_} + height_)});
            break;
        case 7: Bevels(canvas, PanelAround(left_, top_, width_, height_)); break;
        case 8:
            Bevels(canvas, {left_, top_, Int16(int64_t{left_} + width_ - px_), Int16(int64_t{top_} + height_ - py_)});
            break;
    }
}

void CBorder3D::Outline(rt::Canvas& canvas, const Rect& r, bool raised) {
    // The whole box is drawn in Shadow, then two sides are drawn over it. The lines run one pixel
    // past the corner, so the corner is coloured even where a line leaves out its end point, as
    // GDI lines do.
    canvas.Box(r.l, r.t, r.r, r.b, Shadow);
    if (raised) {
        canvas.Line(r.l, r.t, Int16(int64_t{r.r} + px_), r.t, Highlight);
        canvas.Line(r.l, r.t, r.l, Int16(int64_t{r.b} + py_), Highlight);
    } else {
        canvas.Line(r.r, r.t, r.r, Int16(int64_t{r.b} + py_), Highlight);
        canvas.Line(r.l, r.b, Int16(int64_t{r.r} + px_), r.b, Highlight);
    }
}

void CBorder3D::Etched(rt::Canvas& canvas, const Rect& r) {
    canvas.Box(r.l, r.t, r.r, r.b, Shadow);
    // Drawn second and one pixel down and right, so Highlight wins where the two boxes cross.
    canvas.Box(Int16(int64_t{r.l} + px_), Int16(int64_t{r.t} + py_), Int16(int64_t{r.r} + px_),
               Int16(int64_t{r.b} + py_), Highlight);
}

void CBorder3D::Bevels(rt::Canvas& canvas, Rect r) {
    // The inner bevel then takes the outer one's place at the edge, which matches the single width
    // PanelThickness counts.
    if (outer_ == BevelNone) {
        OneBevel(canvas, r, inner_);
        return;
    }
    OneBevel(canvas, r, outer_);
    // With a bevel of 3 and a gap of 2, the inner rectangle starts 5 pixels further in on each
    // side.
    int64_t step = int64_t{bevelWidth_} + borderWidth_;
    r = {Int16(r.l + step * px_), Int16(r.t + step * py_), Int16(r.r - step * px_), Int16(r.b - step * py_)};
    OneBevel(canvas, r, inner_);
}

void CBorder3D::OneBevel(rt::Canvas& canvas, const Rect& r, int16_t kind) {
    if (kind == BevelNone) return;
    const rt::OleColor topLeft = kind == BevelRaised ? Highlight : Shadow;
    const rt::OleColor bottomRight = kind == BevelRaised ? Shadow : Highlight;
    // Each pass draws a ring one pixel further in. The Shadow sides come last for both kinds, so
    // Shadow stays where lines overlap.
    for (int64_t i = 0; i < bevelWidth_; ++i) {
        int16_t l = Int16(r.l + i * px_), t = Int16(r.t + i * py_);
        int16_t rr = Int16(r.r - i * px_), b = Int16(r.b - i * py_);
        int16_t pastCorner = Int16(int64_t{r.b} + py_ - i * py_);
        auto top = [&](rt::OleColor c) { canvas.Line(l, t, rr, t, c); };
        auto left = [&](rt::OleColor c) { canvas.Line(l, t, l, b, c); };
        auto bottom = [&](rt::OleColor c) { canvas.Line(l, b, rr, b, c); };
        auto right = [&](rt::OleColor c) { canvas.Line(rr, t, rr, pastCorner, c); };
        if (kind == BevelRaised) {
            top(topLeft);
            left(topLeft);
            bottom(bottomRight);
            right(bottomRight);
        } else {
            bottom(bottomRight);
            right(bottomRight);
            top(topLeft);
            left(topLeft);
        }
    }
}

}  // namespace core
