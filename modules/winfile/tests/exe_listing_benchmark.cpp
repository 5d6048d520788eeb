// How fast a program with many exported and imported names is listed.
#include <benchmark/benchmark.h>

#include "modules/winfile/exe/exe_listing.h"
#include "modules/winfile/tests/exe_image_builder.h"
#include "modules/winfile/tests/fake_version_source.h"

namespace {

// The image is built once, before the timed loop, so the figures cover the listing alone.
void BM_ListPeWithManyNames(benchmark::State& state) {
    exe_test::PeImage pe;
    pe.exports.clear();
    for (int i = 0; i < state.range(0); ++i) pe.exports.push_back("ExportedFunctionNumber" + std::to_string(i));
    pe.imports = {"KERNEL32.dll", "USER32.dll", "GDI32.dll"};
    const exe_test::ImageWriter image = pe.Build();
    const exe::ExeBytes bytes(image.Bytes());
    // Left at its defaults, the source answers Load with false, so no version lines add to the
    // work.
    exe_test::FakeVersionSource none;
    for (auto _ : state) {
        std::size_t lines = 0;
        exe::ListExecutableInfo("C:\\BIG.DLL", &bytes, none, [&](const std::string&) { ++lines; });
        benchmark::DoNotOptimize(lines);
    }
    // Items are exported names, 1000 or 50000 for each pass; the three imported modules are not
    // counted.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListPeWithManyNames)->Arg(1000)->Arg(50000);

}  // namespace

BENCHMARK_MAIN();
