// The fonts the windows were designed with: "MS Sans Serif" 8.25 point,
// regular and bold, made once and kept for the life of the program.
#pragma once

#include <windows.h>

namespace rt {

HFONT DesignFont(bool bold = false);
// Gives a window and, optionally, all its children the font.
void ApplyFont(HWND window, HFONT font, bool children = false);

}  // namespace rt
