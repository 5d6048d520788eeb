// Twips (1/1440 inch) and pixels, horizontally and vertically apart, from the
// screen's twips per pixel.
#pragma once

namespace rt {

int TwipsPerPixelX();
int TwipsPerPixelY();

inline int TwipsToPixelsX(long twips) { return static_cast<int>(twips / TwipsPerPixelX()); }
inline int TwipsToPixelsY(long twips) { return static_cast<int>(twips / TwipsPerPixelY()); }
inline long PixelsToTwipsX(int pixels) { return static_cast<long>(pixels) * TwipsPerPixelX(); }
inline long PixelsToTwipsY(int pixels) { return static_cast<long>(pixels) * TwipsPerPixelY(); }

}  // namespace rt
