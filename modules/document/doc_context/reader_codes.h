// Values that pass between the word-processor view and its readers.
#pragma once

#include <cstdint>

// NextChar answers 0..255 (a character of the view font) or one of these.
inline constexpr std::uint16_t NEXTCHAR_END = 0x1FF;      // the text has ended
inline constexpr std::uint16_t NEXTCHAR_NEWLINE = 0x2FF;  // a line break (paragraph end)

// LineLength modes; any other value acts as LINELEN_INIT.
inline constexpr int LINELEN_ADDCHAR = 100;
inline constexpr int LINELEN_NEWLINE = 200;
inline constexpr int LINELEN_INIT = 300;

// The reading buffer and its two halves.
inline constexpr int kDocBufferSize = 8192;
inline constexpr int kDocHalfSize = 4096;
