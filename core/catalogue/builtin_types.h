// The 104 file types that the catalogue knows before it reads the registry.
// Texts are in the program's code page (1252).
#pragma once

#include <array>
#include <cstddef>

namespace core {

struct BuiltInType {
    const char* Extension;
    const char* Description;
};

constexpr size_t kBuiltInTypeCount = 104;
extern const std::array<BuiltInType, kBuiltInTypeCount> BuiltInTypes;

}  // namespace core
