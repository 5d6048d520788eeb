// How a cell's text fits the width its column gives it in the grid: a number
// shows whole or, when it is wider than its cell, as the worksheet programs
// show it, the cell filled with asterisks (a number cut at either end reads
// as another number); a label wider than its cell is drawn from its start,
// running on over empty neighbours and cut at its end, whatever its alignment.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ztview {

struct FittedCellText {
    std::string text;
    int alignment = 0;  // a CELL_ alignment
    bool runsOn = false;  // drawn from the cell's left edge on over the empty cells after it
};

// `alignment` is the module's answer for the cell; `isNumber` whether the
// module formatted a number; `cellWidth` the pixels inside the cell;
// `textWidth` the pixels a text takes in the grid's font.
FittedCellText FitCellText(std::string text, int alignment, bool isNumber, int cellWidth,
                           const std::function<int(std::string_view)>& textWidth);

}  // namespace ztview
