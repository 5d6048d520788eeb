// Which kind of program a file holds, told from its DOS header and the
// signature at its new-header offset.
#pragma once

#include <cstdint>

#include "modules/winfile/exe/exe_bytes.h"

namespace exe {

enum class ExeKind {
    NotProgram,   // shorter than the 64-byte DOS header, or no "MZ"
    Dos,          // a DOS program (no new header that this reader knows)
    Ne,           // 16-bit Windows or OS/2 program ("NE")
    Pe,           // 32-bit or 64-bit Windows program ("PE\0\0")
    Unsupported,  // a new header cut short, or of another kind (LE, LX, ...)
};

struct ExeLayout {
    ExeKind kind = ExeKind::NotProgram;
    std::uint32_t newHeader = 0;  // file offset of the NE or PE header
};

constexpr std::uint64_t kDosHeaderSize = 64;
constexpr std::uint64_t kNewHeaderReadSize = 64;

ExeLayout ClassifyExecutable(const ExeBytes& file);

}  // namespace exe
