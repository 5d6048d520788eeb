/*
 * Feeds series of wheel turns to WheelLines and compares the lines answered for each turn, with
 * the remainder carried from one turn to the next.
 */
#include "modules/common/wheel_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WheelLines, NotchesScrollTheSystemsLinesAndSmallTurnsAddUp) {
    struct Case {
        const char* name;
        std::vector<int> deltas;
        unsigned perNotch;
        std::vector<int> want;
    };
    // With 3 lines a notch, a delta of 10 adds 30 units, so the fourth turn reaches 120 and moves
    // one line.
    const std::vector<Case> cases = {
        {"one notch away scrolls up", {120}, 3, {-3}},
        {"one notch toward scrolls down", {-120}, 3, {3}},
        {"two notches at once", {240}, 3, {-6}},
        {"the system's setting", {-120}, 7, {7}},
        {"quarter notches add up to lines", {30, 30, 30, 30}, 4, {-1, -1, -1, -1}},
        {"a third of a line waits", {10, 10, 10, 10}, 3, {0, 0, 0, -1}},
        {"turning back forgets the part turn", {20, -20, -20}, 3, {0, 0, 1}},
        {"wheel scrolling off", {120}, 0, {0}},
        {"a screen a notch", {-120, 120}, zt::kWheelScrollPages, {25, -25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at zero for each case, so no remainder leaks between cases.
        int pending = 0;
        std::vector<int> got;
        for (int d : c.deltas) got.push_back(zt::WheelLines(d, c.perNotch, 25, pending));
        EXPECT_EQ(got, c.want);
    }
}

}  // namespace
