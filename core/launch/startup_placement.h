// Where a started program's first window goes: a control's place in twips,
// turned into the pixels of the program's startup record.
#pragma once

namespace core {

// A control's offsets inside its own window and its size, in twips.
struct ControlPlace {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

struct StartupPlacement {
    long x = 0, y = 0, width = 0, height = 0;
};

// twips / twipsPerPixel rounded to the nearest whole number, halves to the even neighbour.
long PixelsFromTwips(double twips, int twipsPerPixel);

StartupPlacement PlacementFromControl(const ControlPlace& control, int twipsPerPixelX, int twipsPerPixelY);

}  // namespace core
