// Opening a 100 MB plain-text file: the first painted page and the
// line-counting pass, with the file reopened for every read as the reader does.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "modules/document/ascii/ascii_reader.h"
#include "modules/document/host/doc_layout.h"
#include "modules/document/reader_common/line_width.h"

namespace {

constexpr std::size_t kFileSize = 100u * 1024 * 1024;

const std::string& BigFile() {
    static const std::string path = [] {
        std::string p = "/tmp/tarvel_doc_bench_100mb.txt";
        struct stat st{};
        if (stat(p.c_str(), &st) != 0 || static_cast<std::size_t>(st.st_size) != kFileSize) {
            std::FILE* f = std::fopen(p.c_str(), "wb");
            std::string line;
            std::size_t written = 0;
            for (int i = 0; written < kFileSize; ++i) {
                line = "Line " + std::to_string(i) + " of the benchmark text, with words to wrap at the width.\r\n";
                const std::size_t n = std::min(line.size(), kFileSize - written);
                std::fwrite(line.data(), 1, n, f);
                written += n;
            }
            std::fclose(f);
        }
        return p;
    }();
    return path;
}

// Reads by reopening the file each time, and sets DataEnd to its size.
class FileReader : public wp::ReaderCalls {
public:
    FileReader(DocContext& c, std::uint8_t* buffer, std::string path) : c_(c), buffer_(buffer), path_(std::move(path)) {
        std::array<std::int32_t, 256> widths{};
        widths.fill(8);
        width_.Init(widths, 8);
    }
    bool ReadAt(std::uint32_t offset, std::uint8_t* dst, std::uint32_t count) override {
        int fd = open(path_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        struct stat st{};
        fstat(fd, &st);
        c_.DataEnd = c_.TextEnd = static_cast<std::uint32_t>(st.st_size);
        if (pread(fd, dst, count, offset) < 0) { /* a short read is not an error */ }
        close(fd);
        return true;
    }
    std::uint16_t NextChar() override { auto w = Window(); return doc::AsciiNextChar(w); }
    int WordWrap(int* count) override { auto w = Window(); return doc::AsciiWordWrap(w, count); }
    int LineLength(int ch, int mode) override {
        if (mode == LINELEN_ADDCHAR) return width_.AddChar(ch);
        width_.NewLine();
        return 0;
    }
    bool FirstPage() override { auto w = Window(); return doc::AsciiFirstPage(w); }

private:
    doc::DocWindow Window() { return doc::DocWindow{c_, buffer_, *this}; }
    DocContext& c_;
    std::uint8_t* buffer_;
    std::string path_;
    doc::LineWidth width_;
};

struct OpenDoc {
    explicit OpenDoc(int wrapWidth) : reader(*ctx, buffer.get(), BigFile()) {
        ctx->LinesPerScreen = 40;
        ctx->WordWrapOn = wrapWidth > 0;
        ctx->WrapWidth = wrapWidth;
    }
    std::unique_ptr<DocContext> ctx = std::make_unique<DocContext>();
    std::unique_ptr<std::uint8_t[]> buffer = std::make_unique<std::uint8_t[]>(kDocBufferSize);
    FileReader reader;
    wp::Layout layout{*ctx, buffer.get(), reader};
};

// From the open (FirstPage) to the first page laid out: the counting pass,
// the seek to the top line and the rows of one screen.
void BM_FirstPaintedPage(benchmark::State& state) {
    for (auto _ : state) {
        OpenDoc d(static_cast<int>(state.range(0)));
        d.reader.FirstPage();
        d.ctx->LineCount = static_cast<std::uint16_t>(wp::CountLines(d.layout));
        wp::SeekTopLine(d.layout);
        wp::LaidOutLine line;
        for (int row = 0; row < wp::PaintedRows(*d.ctx); ++row) wp::LayOutLine(d.layout, &line);
        benchmark::DoNotOptimize(d.ctx->LineCount);
    }
}
BENCHMARK(BM_FirstPaintedPage)->Arg(0)->Arg(638)->Unit(benchmark::kMillisecond);

void BM_CountLines(benchmark::State& state) {
    OpenDoc d(static_cast<int>(state.range(0)));
    d.reader.FirstPage();
    int count = 0;
    for (auto _ : state) benchmark::DoNotOptimize(count = wp::CountLines(d.layout));
    state.counters["lines"] = count;
}
BENCHMARK(BM_CountLines)->Arg(0)->Arg(638)->Unit(benchmark::kMillisecond);

// Scrolling to the last line after the count.
void BM_ScrollToEnd(benchmark::State& state) {
    OpenDoc d(0);
    d.reader.FirstPage();
    const int max = wp::CountLines(d.layout);
    for (auto _ : state) {
        d.ctx->ScrollLine = 0;
        wp::ScrollToLine(d.layout, max, max);
        wp::SeekTopLine(d.layout);
    }
}
BENCHMARK(BM_ScrollToEnd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
