// A generated WK1 sheet for timing: `cells` cells over `columns` columns, in
// turn labels, integers, currency numbers and formulas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/worksheet/tests/sheet_builder.h"

namespace zt::testing {

inline std::vector<std::uint8_t> LargeMixedSheet(int columns, int cells) {
    Wk1Builder b;
    b.Bof().Range(columns - 1, cells / columns - 1).Window1(9);
    for (int i = 0; i < cells; ++i) {
        const int row = i / columns, column = i % columns;
        switch (column % 4) {
            case 0: b.Label(column, row, "'Label " + std::to_string(i)); break;
            case 1: b.Integer(column, row, static_cast<std::int16_t>(i % 30000), 0x00); break;
            case 2: b.Number(column, row, i * 1.25, 0x22); break;
            default: b.Formula(column, row, i / 7.0, 0x02); break;
        }
    }
    return b.Eof().Bytes();
}

}  // namespace zt::testing
