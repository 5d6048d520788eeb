// Small helpers that the windows share: centring, tiling a picture over a
// window's background, the main window's memory figures and the About
// window's sound.
#pragma once

#include <windows.h>

#include "platform/forms/forms.h"

namespace core {

// Centres the window on the screen.
void CenterForm(rt::Form& window);
// The same inside the main window's outer size (its own place not added).
void CenterOnMainForm(rt::Form& window);

// Paints the tile bitmap over the target's client area, rows top to bottom,
// left to right; a tile of zero width or height paints nothing.
void TileBackground(HWND target, HDC dc, HBITMAP tile);

// Writes the memory figures into the controls "Label1(0)" to "Label1(3)" of
// the loaded window named "MainForm".
void TestResources();

// Plays "Owl.wav" from the program's directory, asynchronously, silent when
// the file is missing.
void Hoot();

}  // namespace core
