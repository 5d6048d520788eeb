// Wave sounds are told by their RIFF form, whatever their name.
#include <gtest/gtest.h>

#include <string>

#include "core/fileinfo/wave_header.h"

namespace {

// An empty string still has a non-null data pointer, so it is refused by its length and not by the
// null check.
bool IsWave(const std::string& bytes) {
    return core::IsWaveSoundHeader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(WaveHeader, OnlyARiffWaveFormIsAWaveSound) {
    struct Case {
        const char* what;
        std::string bytes;
        bool wave;
    };
    // Explicit lengths keep the zero bytes. The plain text is 15 bytes long and does begin "RIFF",
    // but its bytes 8 to 11 are "D WA", so the form check refuses it.
    const Case cases[] = {
        {"a wave header", std::string("RIFF\x24\x08\x00\x00WAVEfmt ", 16), true},
        {"exactly twelve bytes", std::string("RIFF\0\0\0\0WAVE", 12), true},
        {"a RIFF of another form (AVI)", std::string("RIFF\x24\x08\x00\x00" "AVI LIST", 16), false},
        {"WAVE in lower case", std::string("RIFF\0\0\0\0wave", 12), false},
        {"cut short before the form", std::string("RIFF\0\0\0\0WAV", 11), false},
        {"an empty file", std::string(), false},
        {"plain text", std::string("RIFFS AND WAVES"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWave(c.bytes), c.wave) << c.what;
    // The count is sufficient, so only the null check can refuse this.
    EXPECT_FALSE(core::IsWaveSoundHeader(nullptr, 12));
}

}  // namespace
