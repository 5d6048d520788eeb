// Little-endian byte writing and a fixed-seed byte mutator for the tests of
// the control's own views (portable: the native fuzz loops and the tests
// under Wine build their files with it).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace ztview::testing {

using Bytes = std::vector<std::uint8_t>;

inline void U8(Bytes& b, unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
inline void U16(Bytes& b, unsigned v) {
    U8(b, v & 0xFF);
    U8(b, (v >> 8) & 0xFF);
}
inline void U32(Bytes& b, std::uint32_t v) {
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}
inline void Text(Bytes& b, const std::string& s) {
    for (char c : s) b.push_back(static_cast<std::uint8_t>(c));
}
inline void SetU16(Bytes& b, std::size_t at, unsigned v) {
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}
inline void SetU32(Bytes& b, std::size_t at, std::uint32_t v) {
    SetU16(b, at, v & 0xFFFF);
    SetU16(b, at + 2, v >> 16);
}
inline Bytes Cut(Bytes b, std::size_t keep) {
    b.resize(std::min(keep, b.size()));
    return b;
}

// How many mutated inputs a fuzz loop runs: TARVEL_FUZZ_ITERATIONS, or a short CI run.
inline std::size_t FuzzIterations(std::size_t ciDefault) {
    const char* v = std::getenv("TARVEL_FUZZ_ITERATIONS");
    return v ? static_cast<std::size_t>(std::strtoull(v, nullptr, 10)) : ciDefault;
}

// Mutates bytes with a fixed-seed generator: bytes flipped, set to edge values,
// runs copied, the end cut or grown, so a failure in CI comes back on the next run.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}
    std::size_t Below(std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_) : 0; }
    Bytes Mutate(Bytes b) {
        const int steps = 1 + static_cast<int>(Below(6));
        for (int i = 0; i < steps; ++i) Once(b);
        return b;
    }

private:
    void Once(Bytes& b) {
        if (b.empty()) {
            b.push_back(static_cast<std::uint8_t>(Below(256)));
            return;
        }
        static constexpr std::uint8_t kEdges[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xFE, 0x10, 0x40};
        const std::size_t at = Below(b.size());
        switch (Below(6)) {
            case 0: b[at] ^= static_cast<std::uint8_t>(1u << Below(8)); break;
            case 1: b[at] = kEdges[Below(sizeof kEdges)]; break;
            case 2: b[at] = static_cast<std::uint8_t>(Below(256)); break;
            case 3: b.resize(Below(b.size() + 1)); break;
            case 4: {  // a 16- or 32-bit field made huge
                for (std::size_t i = at; i < std::min(b.size(), at + 1 + Below(4)); ++i) b[i] = 0xFF;
                break;
            }
            default: {
                const std::size_t from = Below(b.size()), n = Below(std::min<std::size_t>(64, b.size() - from) + 1);
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(from),
                         b.begin() + static_cast<std::ptrdiff_t>(from + n));
                break;
            }
        }
    }
    std::mt19937 rng_;
};

}  // namespace ztview::testing
