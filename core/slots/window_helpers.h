// Small helpers that the windows share: centring, tiling a picture over a
// window's background, the memory figures of the main window's status bar
// and the About window's sound.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "platform/forms/forms.h"

namespace core {

// Centres the window on the screen.
void CenterForm(rt::Form& window);
// The same inside the main window's outer size (its own place not added);
// nothing before the main window (core/main_window.h) is loaded.
void CenterOnMainForm(rt::Form& window);

// Paints the tile bitmap over the target's client area, rows top to bottom,
// left to right; a tile of zero width or height paints nothing.
void TileBackground(HWND target, HDC dc, HBITMAP tile);

// The four memory figures of the system as it is now (MemoryFigureTexts).
std::array<std::string, 4> CurrentMemoryFigureTexts();

// Plays "Owl.wav" from the program's directory, asynchronously, silent when
// the file is missing.
void Hoot();

}  // namespace core
