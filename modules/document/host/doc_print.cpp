#include "modules/document/host/doc_print.h"

#include <algorithm>
#include <string>

namespace wp {

namespace {

// The reader as the print layout calls it: the text ends at `to`, and line
// widths are measured in the printer font.
class PrintReader : public ReaderCalls {
public:
    PrintReader(Layout& screen, PageSink& sink, std::uint32_t to) : screen_(screen), sink_(sink), to_(to) {}
    std::uint16_t NextChar() override {
        const std::uint16_t ch = screen_.reader.NextChar();
        return screen_.FilePos() >= to_ ? NEXTCHAR_END : ch;
    }
    int WordWrap(int* count) override { return screen_.reader.WordWrap(count); }
    int LineLength(int character, int mode) override {
        if (mode == LINELEN_ADDCHAR) {
            line_ += static_cast<char>(character & 0xFF);
            return sink_.Measure(line_.data(), static_cast<int>(line_.size()));
        }
        line_.clear();
        return 0;
    }
    bool FirstPage() override { return screen_.reader.FirstPage(); }
    bool ReadAt(std::uint32_t offset, std::uint8_t* dst, std::uint32_t count) override {
        return screen_.reader.ReadAt(offset, dst, count);
    }

private:
    Layout& screen_;
    PageSink& sink_;
    std::uint32_t to_;
    std::string line_;
};

}  // namespace

int PrintRange(Layout& l, PageSink& sink, std::uint32_t from, std::uint32_t to) {
    DocContext& c = l.ctx;
    PrintReader reader(l, sink, to);
    Layout print{c, l.buffer, reader, std::max(sink.PageWidth() - sink.Margin(), 1)};

    // The sink pumps messages between lines; a repaint of the view meanwhile
    // moves the buffer, so the reading position is put back after each.
    auto goOn = [&] {
        const std::uint32_t at = print.FilePos();
        const std::uint32_t window = c.BufferOffset;
        const bool go = sink.Continue();
        if (c.BufferOffset != window || print.FilePos() != at) PositionBuffer(print, at);
        return go;
    };

    PositionBuffer(print, from);
    int pages = 0;
    bool pageOpen = goOn() && sink.StartPage();
    if (pageOpen) {
        pages = 1;
        const int lineHeight = std::max(sink.LineHeight(), 1);
        int y = 0;
        LaidOutLine line;
        while (goOn()) {
            if (print.FilePos() >= to) break;
            const bool more = LayOutLine(print, &line);
            if (!more && line.count == 0) break;
            if (y > 0 && y + lineHeight > sink.PageHeight()) {
                sink.EndPage();
                pageOpen = sink.StartPage();
                if (!pageOpen) break;
                ++pages;
                y = 0;
            }
            sink.DrawLine(y, line.text, line.count);
            y += lineHeight;
            if (!more) break;
        }
        if (pageOpen && sink.Continue()) sink.EndPage();
    }
    return pages;
}

}  // namespace wp
