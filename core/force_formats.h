// The file kinds the user may force on the viewer control, in the order the
// Force Format dialog lists them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

struct ForceFormatTable {
    static constexpr int kRows = 28;
    std::array<int16_t, kRows> Code{};
    std::array<std::string, kRows> Description;
};

extern ForceFormatTable ForceFormats;

void LoadForceFormats();

}  // namespace core
