// Indexing and formatting every cell of a generated WK1 file of 100,000 cells.
#include <benchmark/benchmark.h>

#include "modules/worksheet/tests/large_sheet.h"
#include "modules/worksheet/tests/readers.h"
#include "modules/worksheet/tests/sheet_fixture.h"

namespace zt::testing {
namespace {

constexpr int kColumns = 10;
constexpr int kCells = 100000;

void IndexAndFormatEveryCell(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = LargeMixedSheet(kColumns, kCells);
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
