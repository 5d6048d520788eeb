// Whether an NE program's resource table holds a version resource, walked
// entry by entry inside the table's own bounds. The version library is only
// asked about NE programs that have one: its own walk of the table trusts
// the counts it reads and runs past the table of some OS/2 programs.
#pragma once

#include <cstdint>

#include "modules/winfile/exe/exe_bytes.h"

namespace exe {

constexpr std::uint64_t kNeResourceTable = 36;

bool NeHasVersionResource(const ExeBytes& file, std::uint32_t neHeader);

}  // namespace exe
