// Opening a generated Paradox table (its header read and its chain of blocks
// indexed) and reading its last screenful, and reading a screenful from the
// middle, at 10,000, 100,000 and 1,000,000 records in 4 KB blocks. Opening
// grows with the number of blocks (one index entry each, read a run of blocks
// at a time); reading a screenful should not grow with the table.
#include <benchmark/benchmark.h>

#include "control/database_view/paradox_table.h"
#include "control/database_view/tests/paradox_writer.h"

namespace ztview::testing {
namespace {

constexpr std::size_t kScreenRows = 40;

// A probe over bytes in memory that counts its reads (a disk probe opens the file for each).
class CountingProbe : public MemoryProbe {
public:
    explicit CountingProbe(const Bytes& b) : MemoryProbe(std::as_bytes(std::span(b))) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const override {
        ++reads;
        return MemoryProbe::ReadAt(offset, out);
    }
    mutable std::size_t reads = 0;
};

Bytes Table(std::int64_t records) {
    std::vector<Bytes> rows;
    rows.reserve(static_cast<std::size_t>(records));
    for (std::int64_t i = 0; i < records; ++i)
        rows.push_back(PxRecord({PxAlpha(PxName("R", static_cast<int>(i)), 12), PxDouble(static_cast<double>(i)),
                                 PxInt(700000 + i % 100000, 4), PxLogical(i % 2)}));
    PxOptions o;
    o.blockCode = 4;
    return ParadoxFile(PxSampleFields(), rows, o);
}

void OpenAndReadTheLastScreen(benchmark::State& state) {
    const Bytes bytes = Table(state.range(0));
    CountingProbe probe(bytes);
    for (auto _ : state) {
        probe.reads = 0;
        auto table = ReadParadoxTable(probe);
        if (!table || table->records != static_cast<std::uint64_t>(state.range(0))) state.SkipWithError("not read");
        benchmark::DoNotOptimize(ReadParadoxRecords(probe, *table, table->records - kScreenRows, kScreenRows));
    }
    state.counters["reads"] = static_cast<double>(probe.reads);
}

void ReadAScreenInTheMiddle(benchmark::State& state) {
    const Bytes bytes = Table(state.range(0));
    CountingProbe probe(bytes);
    const auto table = ReadParadoxTable(probe);
    if (!table) state.SkipWithError("not read");
    std::uint64_t top = table->records / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadParadoxRecords(probe, *table, top, kScreenRows));
        if (++top + kScreenRows >= table->records) top = 0;
    }
}

BENCHMARK(OpenAndReadTheLastScreen)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadAScreenInTheMiddle)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ztview::testing

BENCHMARK_MAIN();
