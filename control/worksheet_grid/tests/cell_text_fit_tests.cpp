#include "control/worksheet_grid/cell_text_fit.h"

#include <gtest/gtest.h>

#include <vector>

#include "modules/common/worksheet_context.h"

namespace ztview {
namespace {

// Seven pixels a character.
int Width(std::string_view s) { return static_cast<int>(s.size()) * 7; }

TEST(FitCellText, NumbersShowWholeOrAsAsterisksAndLabelsFromTheirStart) {
    struct Case {
        const char* name;
        const char* text;
        int alignment;
        bool isNumber;
        int cellWidth;
        FittedCellText want;
    };
    const std::vector<Case> cases = {
        {"a number that fits", "1234.50", zt::CELL_RIGHT, true, 60, {"1234.50", zt::CELL_RIGHT, false}},
        {"a number just fitting", "1234.50", zt::CELL_RIGHT, true, 49, {"1234.50", zt::CELL_RIGHT, false}},
        {"a number too wide fills its cell with asterisks", "7.43197e+06", zt::CELL_RIGHT, true, 63,
         {"*********", zt::CELL_RIGHT, false}},
        {"a small number too wide", "0.00449152", zt::CELL_RIGHT, true, 50, {"*******", zt::CELL_RIGHT, false}},
        {"a cell narrower than one asterisk keeps one", "12", zt::CELL_RIGHT, true, 3, {"*", zt::CELL_RIGHT, false}},
        {"a left-aligned bar graph too wide", "+++++++++++", zt::CELL_LEFT, true, 35, {"*****", zt::CELL_LEFT, false}},
        {"a right-aligned label that fits", "Patty", zt::CELL_RIGHT, false, 60, {"Patty", zt::CELL_RIGHT, false}},
        {"a right-aligned label too wide runs on from its start", "Donovan", zt::CELL_RIGHT, false, 30,
         {"Donovan", zt::CELL_LEFT, true}},
        {"a centred label too wide runs on from its start", "Cecilia Smith", zt::CELL_CENTER, false, 40,
         {"Cecilia Smith", zt::CELL_LEFT, true}},
        {"a centred label that fits", "Cecilia", zt::CELL_CENTER, false, 60, {"Cecilia", zt::CELL_CENTER, false}},
        {"a left label always runs on", "January", zt::CELL_LEFT, false, 20, {"January", zt::CELL_LEFT, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedCellText got = FitCellText(c.text, c.alignment, c.isNumber, c.cellWidth, &Width);
        EXPECT_EQ(got.text, c.want.text);
        EXPECT_EQ(got.alignment, c.want.alignment);
        EXPECT_EQ(got.runsOn, c.want.runsOn);
    }
}

}  // namespace
}  // namespace ztview
