// Reading speed of the Word reader's portable path: a large Write text read
// character by character through the buffer window, and a fast-saved Word
// document's text assembled from many pieces.
#include <benchmark/benchmark.h>

#include "modules/document/word/tests/read_all_text.h"
#include "modules/document/word/tests/word_fixtures.h"
#include "modules/document/word/word_reader.h"
#include "modules/document/word/word_text_assembly.h"

namespace {

void BM_NextCharOverWriteText(benchmark::State& state) {
    std::string body;
    while (body.size() < static_cast<std::size_t>(state.range(0))) body += "Some \x93quoted\x94 text, K\xE4se.\r\n";
    const doc::test::ByteVec file = doc::test::WriteFile(body);
    const auto layout = doc::LayoutOfFileBytes(file, static_cast<std::uint32_t>(file.size()));
    for (auto _ : state) {
        doc::test::MemoryDoc d(file);
        doc::ApplyWordLayout(*d.ctx, *layout, static_cast<std::uint32_t>(file.size()));
        doc::WordFirstPage(d.window);
        const doc::WordReadState s = doc::WordStateOf(*d.ctx);
        std::string text = doc::test::ReadAllText(
            d.window, [&](doc::DocWindow& w) { return doc::WordNextChar(w, s); }, file.size() * 2);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_NextCharOverWriteText)->Arg(1 << 20)->Arg(8 << 20);

void BM_AssembleFastSavedText(benchmark::State& state) {
    std::vector<std::string> pieces;
    std::vector<int> order;
    for (int i = 0; i < state.range(0); ++i) {
        pieces.push_back("piece " + std::to_string(i) + " of the text ");
        order.push_back(state.range(0) - 1 - i);
    }
    const doc::test::ByteVec stream = doc::test::Word6FastSavedStream(pieces, order);
    for (auto _ : state) {
        auto text = doc::AssembleWordText({stream, {}, {}});
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_AssembleFastSavedText)->Arg(1000)->Arg(50000);

}  // namespace

BENCHMARK_MAIN();
