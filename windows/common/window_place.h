// Window places as the settings file keeps them: 16-bit twips. A place that
// does not fit is clamped into range, so a saved place never makes the next
// start fail.
#pragma once

#include <cstdint>

#include "core/settings_file.h"

namespace windows {

int16_t ClampTwips16(double twips);

enum class WindowState { Normal, Minimized, Maximized };

// Left, top, height and width as saved: all four -1 when minimised, all four 0
// when maximised, else the window's place and size rounded and clamped.
core::WindowPosition SavedPlace(WindowState state, double left, double top, double height, double width);

// A restored window's width and height fitted into its frame's client area
// (both in twips): a saved size larger than the area shrinks to it, so that
// the whole window, the bottom of its view included, can be seen.
struct TwipsSize {
    long width = 0;
    long height = 0;
};
TwipsSize FitIntoClient(long width, long height, long clientWidth, long clientHeight);

}  // namespace windows
