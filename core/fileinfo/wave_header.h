// Telling a wave sound by its first bytes: a RIFF file of form "WAVE".
#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

// How many leading bytes IsWaveSoundHeader looks at.
constexpr std::size_t kWaveHeaderBytes = 12;

// The file kind of a wave sound.
constexpr int16_t kWaveSoundKind = 16;

// True when the bytes begin "RIFF", four bytes of chunk size, "WAVE".
bool IsWaveSoundHeader(const uint8_t* bytes, std::size_t count);

}  // namespace core
