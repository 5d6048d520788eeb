/*
 * Compares bytes 0 to 3 and 8 to 11, ignoring the size between them.
 */
#include "core/fileinfo/wave_header.h"

#include <cstring>

namespace core {

bool IsWaveSoundHeader(const uint8_t* bytes, std::size_t count) {
    if (!bytes || count < kWaveHeaderBytes) return false;
    return std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0;
}

}  // namespace core
