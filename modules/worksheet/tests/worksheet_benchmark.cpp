// Indexing and formatting every cell of a generated WK1 file of 100,000 cells;
// GetCell of every cell (as the grid's copy and the status line ask) of sheets
// of 10 and of 256 columns, the wide one stored row by row and in reverse.
#include <benchmark/benchmark.h>

#include "modules/worksheet/tests/large_sheet.h"
#include "modules/worksheet/tests/readers.h"
#include "modules/worksheet/tests/sheet_builder.h"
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

// `columns` columns of integers, about 100,000 cells; `reversed`: the records
// from the last cell back to the first.
std::vector<std::uint8_t> IntegerSheet(int columns, bool reversed) {
    const int rows = kCells / columns;
    Wk1Builder b;
    b.Bof().Range(columns - 1, rows - 1);
    for (int i = 0; i < rows * columns; ++i) {
        const int cell = reversed ? rows * columns - 1 - i : i;
        b.Integer(cell % columns, cell / columns, static_cast<std::int16_t>(cell % 30000), 0x00);
    }
    return b.Eof().Bytes();
}

void GetCellOfEveryCell(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> bytes = IntegerSheet(columns, state.range(1) != 0);
    std::size_t read = 0;
    for (auto _ : state) {
        Sheet<Wk1Calls> s(bytes);
        if (s.Open() != 1) state.SkipWithError("GetFormat failed");
        for (int r = 0; r <= s.ctx().LastRow; ++r) {
            for (int c = 0; c < columns; ++c) {
                s.GetCell(static_cast<unsigned>(c), r, GETCELL_DISPLAY);
                ++read;
            }
        }
        benchmark::DoNotOptimize(s.ctx().WorkText);
    }
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(read), benchmark::Counter::kIsRate);
}

BENCHMARK(GetCellOfEveryCell)->Args({10, 0})->Args({256, 0})->Args({256, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zt::testing

BENCHMARK_MAIN();
