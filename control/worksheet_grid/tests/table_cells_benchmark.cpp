// A table's cells in the grid: opening a generated dBASE table and showing
// its last screenful, and scrolling line by line, at 10,000, 100,000 and
// 1,000,000 records; the times should not grow with the table.
#include <benchmark/benchmark.h>

#include "control/database_view/tests/dbase_writer.h"
#include "control/worksheet_grid/table_cells.h"
#include "modules/common/file_types.h"

namespace ztview::testing {
namespace {

constexpr int kScreenRows = 40;

TableCells::FileOpener OpenerOver(const Bytes& bytes) {
    return [&bytes](const std::string&) -> std::unique_ptr<FileProbe> {
        return std::make_unique<MemoryProbe>(std::as_bytes(std::span(bytes)));
    };
}

// The texts of one screenful from `top`, as a paint asks for them.
std::size_t ShowScreen(TableCells& cells, int top) {
    std::size_t shown = 0;
    std::string text;
    int alignment = 0;
    for (int row = top; row < top + kScreenRows && row < cells.RowCount(); ++row)
        for (int column = 0; column <= cells.LastColumn(); ++column) shown += cells.ShownText(row, column, text, alignment);
    return shown;
}

void OpenAndShowTheLastScreen(benchmark::State& state) {
    const Bytes bytes = CountingTable(static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state) {
        TableCells cells(zt::ztDbase, OpenerOver(bytes));
        if (!cells.Open("table.dbf")) state.SkipWithError("not a table");
        benchmark::DoNotOptimize(ShowScreen(cells, cells.RowCount() - kScreenRows));
    }
}

void ScrollALineAtATime(benchmark::State& state) {
    const Bytes bytes = CountingTable(static_cast<std::uint32_t>(state.range(0)));
    TableCells cells(zt::ztDbase, OpenerOver(bytes));
    if (!cells.Open("table.dbf")) state.SkipWithError("not a table");
    int top = cells.RowCount() / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShowScreen(cells, top));
        if (++top + kScreenRows >= cells.RowCount()) top = 0;
    }
}

BENCHMARK(OpenAndShowTheLastScreen)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollALineAtATime)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ztview::testing

BENCHMARK_MAIN();
