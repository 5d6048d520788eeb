/*
 * Formats the figures of a memory status as display texts, scaling the paging file and virtual
 * space through RoundedQuotient first.
 */
#include "core/slots/memory_figures.h"

#include <cmath>

#include "platform/conversions.h"

namespace core {

namespace {
// Nearest whole number, halves to the even neighbour.
double RoundedQuotient(uint64_t bytes, double unit) {
    double q = static_cast<double>(bytes) / unit;
    double whole = std::floor(q);
    double rest = q - whole;
    // 2560 / 1024 is 2.5 and stays at 2; 3584 / 1024 is 3.5 and becomes 4.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return whole;
}
}  // namespace

std::array<std::string, 4> MemoryFigureTexts(const MemoryStatus& status) {
    return {
        rt::Format(status.LoadPercent, "#0") + "%",
        rt::Format(static_cast<double>(status.AvailablePhysical), "#,##0"),
        rt::Format(RoundedQuotient(status.AvailablePageFile, 1024.0), "#,##0"),
        rt::Format(RoundedQuotient(status.AvailableVirtual, 1024000.0), "#,##0"),
    };
}

}  // namespace core
