#include "platform/canvas/dc_canvas.h"

#include "platform/forms/win_controls.h"
#include "platform/twips.h"
#include "platform/win_handles.h"

namespace rt {

namespace {
// Twips to the nearest pixel, halves away from zero.
int NearestPixel(long twips, int perPixel) {
    long half = perPixel / 2;
    return static_cast<int>(twips >= 0 ? (twips + half) / perPixel : -((-twips + half) / perPixel));
}
}  // namespace

int DcCanvas::PixelX(long v) const {
    return ScaleMode() == kScalePixels ? static_cast<int>(v) : NearestPixel(v, TwipsPerPixelX());
}
int DcCanvas::PixelY(long v) const {
    return ScaleMode() == kScalePixels ? static_cast<int>(v) : NearestPixel(v, TwipsPerPixelY());
}

void DcCanvas::Draw(const POINT* points, int count, OleColor colour) {
    HDC dc = TakeDc();
    if (!dc) return;
    {
        ScopedGdiObj<HPEN> pen(CreatePen(PS_SOLID, 1, ColorRefOf(colour)));
        ScopedSelectObject usePen(dc, pen);
        Polyline(dc, points, count);
    }
    GiveBackDc(dc);
}

void DcCanvas::Line(long x1, long y1, long x2, long y2, OleColor colour) {
    const POINT points[] = {{PixelX(x1), PixelY(y1)}, {PixelX(x2), PixelY(y2)}};
    Draw(points, 2, colour);
}

void DcCanvas::Box(long x1, long y1, long x2, long y2, OleColor colour) {
    int l = PixelX(x1), t = PixelY(y1), r = PixelX(x2), b = PixelY(y2);
    // Each edge leaves out its end point, which the next edge begins with.
    const POINT points[] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    Draw(points, 5, colour);
}

RECT WindowCanvas::OuterInParent() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    if (HWND parent = (GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd_) : nullptr)
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

long WindowCanvas::Left() const { return PixelsToTwipsX(OuterInParent().left); }
long WindowCanvas::Top() const { return PixelsToTwipsY(OuterInParent().top); }
long WindowCanvas::Width() const {
    RECT r = OuterInParent();
    return PixelsToTwipsX(r.right - r.left);
}
long WindowCanvas::Height() const {
    RECT r = OuterInParent();
    return PixelsToTwipsY(r.bottom - r.top);
}

Canvas* WindowCanvas::Parent() {
    HWND parent = (GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd_) : nullptr;
    if (!parent) return nullptr;
    if (!parent_ || parent_->Hwnd() != parent) parent_ = std::make_unique<WindowCanvas>(parent);
    return parent_.get();
}

long WindowCanvas::ScaleWidth() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    return ScaleMode() == kScalePixels ? r.right : PixelsToTwipsX(r.right);
}
long WindowCanvas::ScaleHeight() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    return ScaleMode() == kScalePixels ? r.bottom : PixelsToTwipsY(r.bottom);
}

MemoryCanvas::MemoryCanvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
    ScopedReleaseDC screen(nullptr);
    dc_ = CreateCompatibleDC(screen.Get());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    ScopedGdiObj<HBRUSH> brush(CreateSolidBrush(fill));
    FillRect(dc_, &all, brush);
}

MemoryCanvas::~MemoryCanvas() {
    if (oldBitmap_) SelectObject(dc_, oldBitmap_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
}

}  // namespace rt
