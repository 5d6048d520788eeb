// A deterministic mutation loop for the readers' robustness tests: seeds are
// real documents and small fixtures; each round damages a copy of one seed
// (bytes changed, function codes and extreme lengths planted, pieces cut out,
// repeated or cut off) and hands it to the reader under test.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace readertest {

class ByteMutator {
public:
    explicit ByteMutator(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return n ? static_cast<std::size_t>(Next() % n) : 0; }

    // A damaged copy of `in`; `codes` are the format's interesting bytes.
    std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> in, const std::vector<std::uint8_t>& codes) {
        const int edits = 1 + static_cast<int>(Below(8));
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = Below(in.size() + 1);
            switch (Below(7)) {
                case 0:  // a random byte
                    if (at < in.size()) in[at] = static_cast<std::uint8_t>(Next());
                    break;
                case 1:  // a code byte of the format
                    if (at < in.size() && !codes.empty()) in[at] = codes[Below(codes.size())];
                    break;
                case 2: {  // an extreme little-endian length after a code
                    static const std::uint16_t lengths[] = {0, 1, 2, 3, 4, 5, 0x7FFF, 0x8000, 0xFFFF, 4095, 4096, 8191, 8192};
                    std::uint16_t n = lengths[Below(std::size(lengths))];
                    if (at + 1 < in.size()) {
                        in[at] = static_cast<std::uint8_t>(n);
                        in[at + 1] = static_cast<std::uint8_t>(n >> 8);
                    }
                    break;
                }
                case 3:  // cut out a piece
                    if (at < in.size()) in.erase(in.begin() + static_cast<std::ptrdiff_t>(at),
                                                 in.begin() + static_cast<std::ptrdiff_t>(std::min(in.size(), at + 1 + Below(64))));
                    break;
                case 4: {  // repeat a piece
                    if (at < in.size() && in.size() < (1u << 20)) {
                        std::size_t n = std::min(in.size() - at, 1 + Below(5000));
                        std::vector<std::uint8_t> piece(in.begin() + static_cast<std::ptrdiff_t>(at),
                                                        in.begin() + static_cast<std::ptrdiff_t>(at + n));
                        in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
                    }
                    break;
                }
                case 5:  // cut off the end
                    in.resize(at);
                    break;
                default:  // a run of one byte
                    in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), 1 + Below(300),
                              codes.empty() ? std::uint8_t{0} : codes[Below(codes.size())]);
                    break;
            }
        }
        return in;
    }

private:
    std::uint64_t state_;
};

// Rounds per reader: a short run by default, TARVEL_FUZZ_ROUNDS for a longer one.
inline int FuzzRounds(int fallback) {
    const char* v = std::getenv("TARVEL_FUZZ_ROUNDS");
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

}  // namespace readertest
