// Borders drawn on a small canvas, with the pixels they must leave: 'H'
// highlight, 'S' shadow, 'B' background, '.' untouched. One pixel is 15
// twips. The client (a control of 3 x 3 pixels at pixel 5, 4) sits on the
// canvas; the rectangle of styles 6 and 7 is the client's, that of style 8 is
// 10 x 8 pixels at pixel 2, 1. Style 5 draws on a client of 10 x 8 pixels
// that is its own canvas.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/border3d/border3d.h"

namespace border_cases {

constexpr int kPixel = 15;
constexpr rt::OleColor kHighlight = 0x00FFFF00;  // RGB(0, 255, 255)
constexpr rt::OleColor kShadow = 0x00800000;     // RGB(0, 0, 128)
constexpr rt::OleColor kBackground = 0x000000FF; // RGB(255, 0, 0)

struct Case {
    const char* name;
    int style;
    bool actOnNone;
    bool panel;  // inset outer and raised inner bevels, each 1 pixel, 1 pixel apart
    int rectLeft, rectTop, rectWidth, rectHeight;  // pixels
    bool onClientItself;
    std::vector<std::string> picture;
};

inline const std::vector<std::string> kAroundClientCanvas(12, std::string(14, '.'));

inline std::vector<Case> Cases() {
    auto blankFrom = [](std::vector<std::string> rows) {
        std::vector<std::string> all = kAroundClientCanvas;
        for (size_t i = 0; i < rows.size(); ++i) all[i] = rows[i];
        return all;
    };
    std::vector<std::string> etched = blankFrom({
        "..............",
        "..............",
        "...SSSSSS.....",
        "...SHHHHHH....",
        "...SH...SH....",
        "...SH...SH....",
        "...SH...SH....",
        "...SHSSSSH....",
        "....HHHHHH....",
    });
    std::vector<std::string> panelAround = blankFrom({
        "..............",
        "..SSSSSSSSH...",
        "..S.......H...",
        "..S.HHHHS.H...",
        "..S.H...S.H...",
        "..S.H...S.H...",
        "..S.H...S.H...",
        "..S.SSSSS.H...",
        "..S.......H...",
        "..HHHHHHHHH...",
    });
    std::vector<std::string> panelInside = {
        "SSSSSSSSSH", "S........H", "S.HHHHHS.H", "S.H....S.H",
        "S.H....S.H", "S.SSSSSS.H", "S........H", "HHHHHHHHHH",
    };
    std::vector<std::string> panelInsideRect = kAroundClientCanvas;
    for (size_t y = 0; y < panelInside.size(); ++y) panelInsideRect[y + 1].replace(2, 10, panelInside[y]);
    return {
        {"0 none", 0, false, false, 0, 0, 0, 0, false, kAroundClientCanvas},
        {"0 none, ActOnNone", 0, true, false, 0, 0, 0, 0, false,
         blankFrom({"", "", "", "....BBBBB.....", "....B...B.....", "....B...B.....", "....B...B.....",
                    "....BBBBB....."})},
        {"1 inset outline", 1, false, false, 0, 0, 0, 0, false,
         blankFrom({"", "", "", "....SSSSH.....", "....S...H.....", "....S...H.....", "....S...H.....",
                    "....HHHHH....."})},
        {"2 raised outline", 2, false, false, 0, 0, 0, 0, false,
         blankFrom({"", "", "", "....HHHHH.....", "....H...S.....", "....H...S.....", "....H...S.....",
                    "....HSSSS....."})},
        {"3 etched around the client", 3, false, false, 0, 0, 0, 0, false, etched},
        {"4 panel around the client", 4, false, true, 0, 0, 0, 0, false, panelAround},
        {"5 panel inside the client", 5, false, true, 0, 0, 0, 0, true, panelInside},
        {"6 etched around the rectangle", 6, false, false, 5, 4, 3, 3, false, etched},
        {"7 panel around the rectangle", 7, false, true, 5, 4, 3, 3, false, panelAround},
        {"8 panel inside the rectangle", 8, false, true, 2, 1, 10, 8, false, panelInsideRect},
    };
}
// Blank rows in a picture stand for untouched rows.
inline std::vector<std::string> Expected(const Case& c) {
    std::vector<std::string> rows = c.picture;
    size_t width = rows.empty() ? 0 : rows.back().size();
    for (const std::string& r : rows) width = std::max(width, r.size());
    for (std::string& r : rows)
        if (r.empty()) r.assign(width, '.');
    return rows;
}

// Sets the border up for the case: its colours, style and rectangle.
inline void SetUp(core::CBorder3D& border, const Case& c) {
    border.Highlight = kHighlight;
    border.Shadow = kShadow;
    border.Background = kBackground;
    border.ActOnNone = c.actOnNone;
    border.SetStyle3D(c.style);
    if (c.panel) {
        border.SetBevelOuter(core::BevelInset);
        border.SetBevelInner(core::BevelRaised);
        border.SetBevelWidth(1);
        border.SetBorderWidth(1);
    }
    border.SetLeft(c.rectLeft * kPixel);
    border.SetTop(c.rectTop * kPixel);
    border.SetWidth(c.rectWidth * kPixel);
    border.SetHeight(c.rectHeight * kPixel);
}

// The client control of the cases: 3 x 3 pixels at pixel 5, 4 of `parent`,
// or, for style 5, the canvas `self` of 10 x 8 pixels.
class Client : public rt::CanvasClient {
public:
    Client(rt::Canvas* parent, rt::Canvas* self) : parent_(parent), self_(self) {}
    long Left() const override { return 5 * kPixel; }
    long Top() const override { return 4 * kPixel; }
    long Width() const override { return 3 * kPixel; }
    long Height() const override { return 3 * kPixel; }
    rt::Canvas* Parent() override { return parent_; }
    rt::Canvas* Self() override { return self_; }
    long ScaleWidth() const override { return 10 * kPixel; }
    long ScaleHeight() const override { return 8 * kPixel; }

private:
    rt::Canvas* parent_;
    rt::Canvas* self_;
};

}  // namespace border_cases
