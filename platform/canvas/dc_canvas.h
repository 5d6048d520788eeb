// Canvases over Win32 device contexts: a real window (its window DC, taken
// for each line) and a bitmap in memory that tests read pixels from. Lines
// given in twips become pixels at the screen's twips per pixel, rounded to
// the nearest pixel; each is drawn with a one-pixel solid pen, so a line
// leaves out its end point as LineTo does.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/canvas/canvas.h"

namespace rt {

class DcCanvas : public Canvas {
public:
    int ScaleMode() const override { return scaleMode_; }
    void SetScaleMode(int mode) override { scaleMode_ = mode; }
    void Line(long x1, long y1, long x2, long y2, OleColor colour) override;
    void Box(long x1, long y1, long x2, long y2, OleColor colour) override;

protected:
    // The device context to draw on, and giving it back.
    virtual HDC TakeDc() = 0;
    virtual void GiveBackDc(HDC dc) = 0;
    int PixelX(long v) const;
    int PixelY(long v) const;

private:
    void Draw(const POINT* points, int count, OleColor colour);
    int scaleMode_ = kScaleTwips;
};

// A window as a canvas, and as a control with its place in its parent.
class WindowCanvas : public DcCanvas, public CanvasClient {
public:
    explicit WindowCanvas(HWND hwnd) : hwnd_(hwnd) {}
    HWND Hwnd() const { return hwnd_; }

    long Left() const override;
    long Top() const override;
    long Width() const override;
    long Height() const override;
    Canvas* Parent() override;
    Canvas* Self() override { return this; }
    long ScaleWidth() const override;
    long ScaleHeight() const override;

protected:
    HDC TakeDc() override { return GetDC(hwnd_); }
    void GiveBackDc(HDC dc) override { ReleaseDC(hwnd_, dc); }

private:
    RECT OuterInParent() const;
    HWND hwnd_;
    std::unique_ptr<WindowCanvas> parent_;
};

// A bitmap of its own, filled with one colour when made.
class MemoryCanvas : public DcCanvas {
public:
    MemoryCanvas(int width, int height, COLORREF fill);
    ~MemoryCanvas() override;
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;
    HDC Dc() const { return dc_; }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }

protected:
    HDC TakeDc() override { return dc_; }
    void GiveBackDc(HDC) override {}

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
};

}  // namespace rt
