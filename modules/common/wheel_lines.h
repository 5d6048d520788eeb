// How far a turn of the mouse wheel scrolls a view, by the platform's
// convention: WHEEL_DELTA (120) units a notch, the system's lines a notch.
#pragma once

#include <climits>
#include <cstdint>

namespace zt {

inline constexpr int kWheelDelta = 120;
// The system's lines per notch when the wheel is set to scroll a screen.
inline constexpr unsigned kWheelScrollPages = UINT_MAX;

// Lines to scroll for a turn of `delta` units (positive: away from the
// user, which scrolls up, so the answer is negative). `linesPerNotch` is the
// system's setting (kWheelScrollPages: `pageLines` a notch; 0: the wheel does
// not scroll). `pending` keeps, between calls, the part of a turn too small
// to move a whole line, so small turns add up.
inline int WheelLines(int delta, unsigned linesPerNotch, int pageLines, int& pending) {
    if (linesPerNotch == 0) {
        pending = 0;
        return 0;
    }
    const std::int64_t perNotch =
        linesPerNotch == kWheelScrollPages ? (pageLines > 0 ? pageLines : 1) : static_cast<std::int64_t>(linesPerNotch);
    // `pending` counts in units of a line's share of a notch.
    if ((pending > 0 && delta < 0) || (pending < 0 && delta > 0)) pending = 0;  // turned the other way
    const std::int64_t units = static_cast<std::int64_t>(pending) + static_cast<std::int64_t>(delta) * perNotch;
    const std::int64_t lines = units / kWheelDelta;
    pending = static_cast<int>(units - lines * kWheelDelta);
    return static_cast<int>(-lines);
}

}  // namespace zt
