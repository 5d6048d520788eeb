// The four memory figures of the main window's status bar, from the system's
// memory status taken in 64 bits (a machine with more than 4 GB shows its
// real figures, not wrapped 32-bit ones).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

struct MemoryStatus {
    uint32_t LoadPercent = 0;
    uint64_t AvailablePhysical = 0;
    uint64_t AvailablePageFile = 0;
    uint64_t AvailableVirtual = 0;
};

// Label1(0) to Label1(3): load "#0" and "%", physical bytes "#,##0", paging
// file in units of 1024 bytes, virtual space in units of 1,024,000 bytes
// (quotients rounded halves to even).
std::array<std::string, 4> MemoryFigureTexts(const MemoryStatus& status);

}  // namespace core
