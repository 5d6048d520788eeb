// A deterministic mutation fuzzer for the readers' portable decoding: seeds
// (corpus files or streams) are mutated with a fixed-seed generator, so a
// failure found in CI is found again on the next run. The number of
// executions per target comes from TARVEL_FUZZ_ITERATIONS (default: a short
// CI run); longer runs set it higher.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "modules/document/reader_common/doc_window.h"

namespace doc::test {

inline std::size_t FuzzIterations(std::size_t ciDefault) {
    const char* v = std::getenv("TARVEL_FUZZ_ITERATIONS");
    return v ? static_cast<std::size_t>(std::strtoull(v, nullptr, 10)) : ciDefault;
}

// Reads from the reading position to the end with `next`, calling `wrap`
// every `wrapEvery` characters as the view does on an overflowing line (the
// position is put back after each wrap). false when `limit` calls do not
// reach the end.
inline bool ReadToEndWrapping(DocWindow& w, const std::function<std::uint16_t(DocWindow&)>& next,
                              const std::function<int(DocWindow&, int*)>& wrap, int wrapEvery,
                              std::size_t limit) {
    int onLine = 0;
    for (std::size_t i = 0; i < limit; ++i) {
        if (next(w) == NEXTCHAR_END) return true;
        if (++onLine == wrapEvery) {
            const std::uint32_t offset = w.ctx.BufferOffset;
            const int pos = w.Pos();
            int count = onLine;
            wrap(w, &count);
            if (w.ctx.BufferOffset != offset) {
                w.ctx.BufferOffset = offset;
                ReloadBuffer(w);
            }
            w.SetPos(pos);
            onLine = 0;
        }
        w.SetPos(w.Pos() + 1);
    }
    return false;
}

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> b) {
        const int steps = 1 + static_cast<int>(Below(8));
        for (int i = 0; i < steps; ++i) MutateOnce(b);
        return b;
    }

    std::size_t Below(std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_) : 0; }

private:
    void MutateOnce(std::vector<std::uint8_t>& b) {
        static const std::uint32_t kInteresting[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF,
                                                     0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 4096, 8192,
                                                     8191, 8187, 128, 256, 384, 768};
        static const std::uint8_t kBytes[] = {0, 7, 9, 10, 13, 19, 20, 21, 0x1B, 0x80, 0xE4, 0xEE, 0xFE, 0xFF};
        if (b.empty()) {
            b.push_back(static_cast<std::uint8_t>(Below(256)));
            return;
        }
        switch (Below(7)) {
        case 0:
            b[Below(b.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
            break;
        case 1:
            b[Below(b.size())] = kBytes[Below(sizeof kBytes)];
            break;
        case 2: {  // a 16- or 32-bit field set to an interesting value (or the size)
            std::size_t at = Below(b.size());
            std::uint32_t v = Below(4) == 0 ? static_cast<std::uint32_t>(b.size() + Below(3))
                                            : kInteresting[Below(sizeof kInteresting / sizeof kInteresting[0])];
            std::size_t width = Below(2) ? 4 : 2;
            for (std::size_t k = 0; k < width && at + k < b.size(); ++k) b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
            break;
        }
        case 3:
            b.resize(Below(b.size() + 1));
            break;
        case 4: {
            std::size_t at = Below(b.size());
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), Below(64) + 1, kBytes[Below(sizeof kBytes)]);
            break;
        }
        case 5: {
            std::size_t at = Below(b.size());
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                    b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), at + Below(64) + 1)));
            break;
        }
        default: {  // copy a block from elsewhere in the input
            std::size_t from = Below(b.size()), to = Below(b.size());
            std::size_t n = std::min({Below(256) + 1, b.size() - from, b.size() - to});
            std::copy(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n),
                      b.begin() + static_cast<std::ptrdiff_t>(to));
            break;
        }
        }
    }

    std::mt19937 rng_;
};

}  // namespace doc::test
