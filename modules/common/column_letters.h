// The letters of a worksheet column as the grid's header and the modules'
// cell addresses show them.
#pragma once

#include <string>

namespace zt {

// "A" to "Z", "AA" to "ZZ", then "AAA" on; a negative column is column A.
std::string ColumnLetters(int column);

}  // namespace zt
