#include "windows/common/window_place.h"

#include <cmath>

namespace windows {

int16_t ClampTwips16(double twips) {
    if (std::isnan(twips)) return 0;
    double r = std::nearbyint(twips);
    if (r > 32767) return 32767;
    if (r < -32768) return -32768;
    return static_cast<int16_t>(r);
}

core::WindowPosition SavedPlace(WindowState state, double left, double top, double height, double width) {
    core::WindowPosition p;
    if (state == WindowState::Minimized) {
        p.Left = p.Top = p.Height = p.Width = -1;
    } else if (state == WindowState::Maximized) {
        p.Left = p.Top = p.Height = p.Width = 0;
    } else {
        p.Left = ClampTwips16(left);
        p.Top = ClampTwips16(top);
        p.Height = ClampTwips16(height);
        p.Width = ClampTwips16(width);
    }
    return p;
}

TwipsSize FitIntoClient(long width, long height, long clientWidth, long clientHeight) {
    TwipsSize fitted{width, height};
    if (clientWidth > 0 && fitted.width > clientWidth) fitted.width = clientWidth;
    if (clientHeight > 0 && fitted.height > clientHeight) fitted.height = clientHeight;
    return fitted;
}

}  // namespace windows
