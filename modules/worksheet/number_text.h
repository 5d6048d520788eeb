// Numbers to text for the cell formats, without the C library's formatted
// output (its locale locks and heap): each function gives exactly the text of
// the printf conversion it names.
#pragma once

#include <string>

namespace zt {

std::string FixedText(double value, int digits);       // "%.*f"
std::string ScientificText(double value, int digits);  // "%.*E"
std::string GeneralText(double value);                 // "%g"
std::string IntegerText(long long value);              // "%d" (and "%u" of a non-negative value)
std::string TwoDigitText(int value);                   // "%02d"

}  // namespace zt
