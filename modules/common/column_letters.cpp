/*
 * Turns a zero-based column number into letters, with one branch for each length.
 */
#include "modules/common/column_letters.h"

namespace zt {

std::string ColumnLetters(int column) {
    if (column < 0) column = 0;
    std::string s;
    if (column < 26) {
        s += static_cast<char>('A' + column);
    } else if (column < 702) {
        // Column 27 gives 27 / 26 - 1 = 0 and 27 % 26 = 1, "AB".
        s += static_cast<char>('A' + column / 26 - 1);
        s += static_cast<char>('A' + column % 26);
    } else {
        // Column 728 gives n = 26, "ABA".
        const int n = column - 702;
        s += static_cast<char>('A' + (n / 676) % 26);
        s += static_cast<char>('A' + (n / 26) % 26);
        s += static_cast<char>('A' + n % 26);
    }
    return s;
}

}  // namespace zt
