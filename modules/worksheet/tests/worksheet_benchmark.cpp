// Indexing and formatting every cell of a generated WK1 file of 100,000 cells.
#include <benchmark/benchmark.h>

#include "modules/worksheet/tests/readers.h"
#include "modules/worksheet/tests/sheet_builder.h"
#include "modules/worksheet/tests/sheet_fixture.h"

namespace zt::testing {
namespace {

constexpr int kColumns = 10;
constexpr int kCells = 100000;

std::vector<std::uint8_t> LargeSheet() {
    Wk1Builder b;
    b.Bof().Range(kColumns - 1, kCells / kColumns - 1).Window1(9);
    for (int i = 0; i < kCells; ++i) {
        const int row = i / kColumns, column = i % kColumns;
        switch (column % 4) {
            case 0: b.Label(column, row, "'Label " + std::to_string(i)); break;
            case 1: b.Integer(column, row, static_cast<std::int16_t>(i % 30000), 0x00); break;
            case 2: b.Number(column, row, i * 1.25, 0x22); break;
            default: b.Formula(column, row, i / 7.0, 0x02); break;
        }
    }
    return b.Eof().Bytes();
}

void IndexAndFormatEveryCell(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = LargeSheet();
    std::size_t formatted = 0;
    for (auto _ : state) {
        Sheet<Wk1Calls> s(bytes);
        if (s.Open() != 1) state.SkipWithError("GetFormat failed");
        for (int r = 0; r <= s.ctx().LastRow; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                int column = c, x = 0;
                auto session = s.Session();
                wk1::GetFormattedCells(session, s.Head(r), &column, &x);
                ++formatted;
            }
        }
        benchmark::DoNotOptimize(s.ctx().OutText);
    }
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(formatted), benchmark::Counter::kIsRate);
}

BENCHMARK(IndexAndFormatEveryCell)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt::testing

BENCHMARK_MAIN();
