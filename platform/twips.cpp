#include "platform/twips.h"

#include <windows.h>

namespace rt {

namespace {
int ScreenTwipsPerPixel(int index) {
    static int cached[2] = {0, 0};
    int& slot = cached[index == LOGPIXELSX ? 0 : 1];
    if (slot == 0) {
        HDC dc = GetDC(nullptr);
        int dpi = dc ? GetDeviceCaps(dc, index) : 96;
        if (dc) ReleaseDC(nullptr, dc);
        slot = dpi > 0 ? 1440 / dpi : 15;
    }
    return slot;
}
}  // namespace

int TwipsPerPixelX() { return ScreenTwipsPerPixel(LOGPIXELSX); }
int TwipsPerPixelY() { return ScreenTwipsPerPixel(LOGPIXELSY); }

}  // namespace rt
