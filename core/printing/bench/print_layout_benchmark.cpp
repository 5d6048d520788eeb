// Laying a long text out on pages: the time grows with the text, not faster.
#include <benchmark/benchmark.h>

#include <string>

#include "core/printing/testing/recording_page_target.h"
#include "core/printing/text_layout.h"
#include "core/printing/text_printer.h"

namespace {

// Three sentences make a line and nine a paragraph, so the wrapping meets long lines, line breaks
// and blank lines alike.
std::string LongText(size_t bytes) {
    std::string text;
    // The last round can pass the wanted size; one round adds fewer than 80 characters.
    text.reserve(bytes + 80);
    for (int i = 0; text.size() < bytes; ++i) {
        text += "A line of the document with some words in it, number " + std::to_string(i);
        text += i % 9 == 8 ? "\r\n\r\n" : (i % 3 == 2 ? "\r\n" : " ");
    }
    return text;
}

void WrapLongText(benchmark::State& state) {
    const std::string text = LongText(static_cast<size_t>(state.range(0)));
    core::CharWidths widths{};
    widths.fill(10);
    // At a width of 10 for each character, a line of 800 holds 80 characters.
    for (auto _ : state) benchmark::DoNotOptimize(core::WrapText(text, widths, 800));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// From 4 KB to 16 MB, wide enough for faster than linear growth to show.
BENCHMARK(WrapLongText)->Range(1 << 12, 1 << 24);

void PrintLongTextOnPages(benchmark::State& state) {
    const std::string text = LongText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // A new target for each round keeps the recorded pages from piling up; its construction is
        // timed too.
        core::testing::RecordingPageTarget target;
        target.width = 800;
        target.height = 600;
        core::TextPrinter printer(target);
        printer.Print("");
        printer.Print(text);
        printer.EndDoc("bench");
        benchmark::DoNotOptimize(target.documents.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(PrintLongTextOnPages)->Range(1 << 12, 1 << 22);

}  // namespace

BENCHMARK_MAIN();
