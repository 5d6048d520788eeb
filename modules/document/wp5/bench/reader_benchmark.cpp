// Reading speed of the WordPerfect 5, WordPerfect 6 and Ami Pro readers over
// a large document in memory: every character as the host asks for it, and a
// wrap every 70 characters as a layout pass does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "modules/document/amipro/amipro_format.h"
#include "modules/document/reader_common/testing/reader_harness.h"
#include "modules/document/wp5/wp5_format.h"
#include "modules/document/wp6/wp6_format.h"

namespace {

using namespace std::string_literals;
using readertest::Bytes;
using readertest::Doc;

// 8 MiB, or 8388608 bytes.
constexpr std::size_t kDocBytes = 8u << 20;

// Only whole units are added, so no code is cut in the middle; the document may pass kDocBytes by
// less than one unit.
std::vector<std::uint8_t> Repeat(const std::string& head, const std::string& unit) {
    std::string s = head;
    while (s.size() < kDocBytes) s += unit;
    return Bytes(s);
}

void ReadEverything(benchmark::State& state, Doc& d, readertest::NextCharFn next, readertest::WordWrapFn wrap,
                    bool (*firstPage)(doc::DocWindow&)) {
    std::size_t chars = 0;
    for (auto _ : state) {
        // The previous iteration stopped at the end of the text, so each one must go back to the
        // start or it would measure a single end answer.
        firstPage(d.w);
        int onLine = 0;
        for (;;) {
            std::uint16_t ch = next(d.w);
            if (ch == NEXTCHAR_END) break;
            ++chars;
            if (ch == NEXTCHAR_NEWLINE) {
                onLine = 0;
            } else if (++onLine == 70) {
                // The wrap rewrites the count it is given, so it works on a copy. It can also move
                // the position back, and characters read again are counted again in chars.
                int count = onLine;
                wrap(d.w, &count);
                onLine = 0;
            }
            // The reader leaves the position on the last byte of the character it returned; the
            // caller makes the step to the next one.
            d.ctx->BufPos = static_cast<std::int16_t>(d.ctx->BufPos + 1);
        }
    }
    // The rate is based on file bytes, hidden codes included, not on the characters returned.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * d.data.size()));
    // Keeps the compiler from dropping the count as an unused result.
    benchmark::DoNotOptimize(chars);
}

// The unit mixes plain words with attribute codes, an extended character and a variable-length
// function. The s suffix keeps the NUL bytes inside the literal, which would otherwise end there.
void BM_Wp5(benchmark::State& state) {
    Doc d(Repeat(std::string("\xFFWPC\x10\x00\x00\x00\x01\x0A\x00\x00\x00\x00\x00\x00", 16),
                 "Sluwe Sjaantje sloeg de \xC3\x0C\xC3slome\xC4\x0C\xC4 slager. \xC0\x1F\x01\xC0\x0D"
                 "\xD1\x01\x06\x00  \x06\x00\x01\xD1\x0A"s));
    wp5::ApplyHeader(*d.ctx, std::span<const std::uint8_t>(d.data.data(), 16), static_cast<std::uint32_t>(d.data.size()));
    ReadEverything(state, d, &wp5::NextChar, &wp5::WordWrap, &wp5::FirstPage);
}

// Here 0x80 stands between the words where the WordPerfect 5 unit has spaces. The literal is split
// before "de" because those letters would be taken as part of the hex escape.
void BM_Wp6(benchmark::State& state) {
    Doc d(Repeat(std::string("\xFFWPC\x10\x00\x00\x00\x01\x0A\x02\x01\x00\x00\x00\x02", 16),
                 "Sluwe\x80Sjaantje\x80sloeg\x80" "de\x80\xF2\x0C\xF2slome\xF3\x0C\xF3\x80slager.\x80"
                 "\xF0\x1F\x01\xF0\xCF\xD4\x1A\x09\x00  \x09\x00\xD4\xCC"s));
    wp6::ApplyHeader(*d.ctx, std::span<const std::uint8_t>(d.data.data(), 9), static_cast<std::uint32_t>(d.data.size()));
    ReadEverything(state, d, &wp6::NextChar, &wp6::WordWrap, &wp6::FirstPage);
}

// There is no binary header to apply: LocateText finds the text behind the [edoc] line, and its
// result is used unchecked because the head is built here.
void BM_AmiPro(benchmark::State& state) {
    Doc d(Repeat("[ver]\r\n\t4\r\n[edoc]\r\n",
                 "@Body Text@Sluwe Sjaantje sloeg de <+B>slome<-B> slager. <:f240,1Roman 10cpi,0,0,0>Sluwe \r\n"
                 "Sjaantje sloeg de slome slager.\r\n\r\n"));
    auto text = amipro::LocateText(d.data);
    amipro::ApplyText(*d.ctx, *text);
    ReadEverything(state, d, &amipro::NextChar, &amipro::WordWrap, &amipro::FirstPage);
}

// Milliseconds suit a pass over 8 MiB.
BENCHMARK(BM_Wp5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wp6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AmiPro)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
