// Laying printed text out: lines broken at the page's width, pages filled
// with as many lines as fit. Widths are in the printer's units, measured per
// character of the printing font.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The advance width of each of the 256 characters of a font.
using CharWidths = std::array<long, 256>;

// The text's lines: CR LF, LF and CR end a line; a tab moves to the next
// multiple of eight columns; a line wider than `width` breaks after its last
// blank that fits, else after the last character that fits (at least one
// character per line). The blanks at a break are not carried to the next line.
// An empty text is one empty line; a text ending in a line end has no empty
// line after it.
std::vector<std::string> WrapText(std::string_view text, const CharWidths& widths, long width);

long TextWidth(std::string_view text, const CharWidths& widths);

}  // namespace core
