// A plain-text document in memory behind the layout's reader calls, with
// every character 8 pixels wide: for the layout's native tests and benchmarks.
#pragma once

#include <memory>
#include <string>

#include "modules/document/ascii/ascii_reader.h"
#include "modules/document/host/doc_layout.h"
#include "modules/document/reader_common/line_width.h"
#include "modules/document/reader_common/memory_doc_io.h"

namespace wp {

class MemoryTextReader : public ReaderCalls {
public:
    MemoryTextReader(DocContext& c, std::uint8_t* buffer, std::string text)
        : c_(c), buffer_(buffer), io_(std::move(text)) {
        io_.setsDataEndOn = &c_;
        std::array<std::int32_t, 256> widths{};
        widths.fill(kCharWidth);
        width_.Init(widths, kCharWidth);
    }
    static constexpr int kCharWidth = 8;

    std::uint16_t NextChar() override { return doc::AsciiNextChar(Window()); }
    int WordWrap(int* count) override { return doc::AsciiWordWrap(Window(), count); }
    int LineLength(int character, int mode) override {
        if (mode == LINELEN_ADDCHAR) return width_.AddChar(character);
        width_.NewLine();
        return 0;
    }
    bool FirstPage() override { return doc::AsciiFirstPage(Window()); }
    bool ReadAt(std::uint32_t offset, std::uint8_t* dst, std::uint32_t count) override {
        return io_.ReadAt(offset, dst, count);
    }

    int reads() const { return io_.reads; }

private:
    doc::DocWindow& Window() { return window_; }
    DocContext& c_;
    std::uint8_t* buffer_;
    doc::MemoryDocIo io_;
    doc::LineWidth width_;
    doc::DocWindow window_{c_, buffer_, *this};
};

// A record, its buffer and a text reader, opened as the host opens a document.
struct TextDoc {
    explicit TextDoc(std::string text, int linesPerScreen = 10, int wrapWidth = 0)
        : reader(*ctx, buffer.get(), std::move(text)) {
        ctx->LinesPerScreen = static_cast<std::uint16_t>(linesPerScreen);
        ctx->WrapWidth = wrapWidth;
        ctx->WordWrapOn = wrapWidth > 0 ? 1 : 0;
        ctx->LineCount = kLinesNotCounted;
        reader.FirstPage();
    }
    std::unique_ptr<DocContext> ctx = std::make_unique<DocContext>();
    std::unique_ptr<std::uint8_t[]> buffer = std::make_unique<std::uint8_t[]>(kDocBufferSize);
    MemoryTextReader reader;
    Layout layout{*ctx, buffer.get(), reader};
};

}  // namespace wp
