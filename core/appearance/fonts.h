// The program's three fonts (fixed, printer, display), their section "Fonts"
// of the settings file, and the font dialog that changes them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/forms.h"

namespace core {

extern std::string FixedFontName;
extern float FixedFontSize;
extern int16_t FixedFontBold;  // -1 bold, 0 not
extern std::string PrinterFontName;
extern float PrinterFontSize;
extern int16_t PrinterFontBold;
extern std::string DisplayFontName;
extern int16_t DisplayFontSize;  // whole points
extern int16_t DisplayFontBold;

enum FontKind : int16_t { FontFixed = 0, FontPrinter = 1, FontDisplay = 2 };

// Reads one font from the settings file that the last Get_Private_INI used;
// a missing key stops the read and the font keeps the rest of its values.
void Get_Private_INI_Font(int16_t kind);
// Writes one font ("T" fixed, "P" printer, "D" display) to the settings file
// of the current mode.
void Update_Private_INI_Font(const std::string& face, const std::string& letter, float size, int16_t bold);

// The font window's buttons: shows the font dialog for the kind and takes the
// choice. A choice that a viewer control refuses (380) is neither written nor
// kept: the settings and the variables stay as they were.
void PickFonts(int16_t kind);

}  // namespace core
