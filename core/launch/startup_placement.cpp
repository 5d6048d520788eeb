/*
 * Converts twips to pixels for a startup record, each value rounded by itself.
 */
#include "core/launch/startup_placement.h"

#include <cmath>

namespace core {

long PixelsFromTwips(double twips, int twipsPerPixel) {
    double q = twips / twipsPerPixel;
    double whole = std::floor(q);
    double rest = q - whole;
    // With 15 twips per pixel, 37.5 twips are 2.5 pixels and give 2, while 52.5 are 3.5 and give
    // 4.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return static_cast<long>(whole);
}

StartupPlacement PlacementFromControl(const ControlPlace& control, int twipsPerPixelX, int twipsPerPixelY) {
    StartupPlacement p;
    p.width = PixelsFromTwips(control.Width, twipsPerPixelX);
    p.height = PixelsFromTwips(control.Height, twipsPerPixelY);
    p.x = PixelsFromTwips(control.Left, twipsPerPixelX);
    p.y = PixelsFromTwips(control.Top, twipsPerPixelY);
    return p;
}

}  // namespace core
