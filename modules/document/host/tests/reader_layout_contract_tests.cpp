// Every reader laid out by the view's own layout over documents with long
// hidden fields and long lines: after every entry the reading position stays
// inside the buffer, and the text laid out with word wrap is the text laid
// out without it, only broken into other lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/document/amipro/amipro_format.h"
#include "modules/document/ascii/ascii_reader.h"
#include "modules/document/host/doc_layout.h"
#include "modules/document/reader_common/line_width.h"
#include "modules/document/reader_common/memory_doc_io.h"
#include "modules/document/word/tests/word_fixtures.h"
#include "modules/document/works/tests/works_fixtures.h"
#include "modules/document/word/word_reader.h"
#include "modules/document/works/works_reader.h"
#include "modules/document/wp5/wp5_format.h"
#include "modules/document/wp6/wp6_format.h"

namespace {

using namespace std::string_literals;
using ByteVec = std::vector<std::uint8_t>;

// One reader's portable entries and how its ReadHeader sets the record up.
struct ReaderEntries {
    std::function<std::uint16_t(doc::DocWindow&)> nextChar;
    std::function<int(doc::DocWindow&, int*)> wordWrap;
    std::function<bool(doc::DocWindow&)> firstPage;
    std::function<void(DocContext&, const ByteVec&)> readHeader;
    bool readsSetDataEnd = false;  // the plain-text reader's ReadBuf sets DataEnd
};

// The reader's entries behind the layout's calls, every character 8 pixels
// wide; after every entry the reading position is checked.
class CheckedReader : public wp::ReaderCalls {
public:
    CheckedReader(DocContext& c, std::uint8_t* buffer, const ReaderEntries& e, ByteVec bytes)
        : c_(c), e_(e), io_(std::move(bytes)), w_{c, buffer, *this} {
        if (e.readsSetDataEnd) io_.setsDataEndOn = &c_;
        std::array<std::int32_t, 256> widths{};
        widths.fill(kCharWidth);
        width_.Init(widths, kCharWidth);
    }
    static constexpr int kCharWidth = 8;

    std::uint16_t NextChar() override { return Checked("NextChar", e_.nextChar(w_)); }
    int WordWrap(int* count) override { return Checked("WordWrap", e_.wordWrap(w_, count)); }
    bool FirstPage() override { return Checked("FirstPage", e_.firstPage(w_)); }
    int LineLength(int character, int mode) override {
        if (mode == LINELEN_ADDCHAR) return width_.AddChar(character);
        width_.NewLine();
        return 0;
    }
    bool ReadAt(std::uint32_t offset, std::uint8_t* dst, std::uint32_t count) override {
        return io_.ReadAt(offset, dst, count);
    }
    int outside = 0;  // entries that left the reading position outside the buffer

private:
    template <typename T>
    T Checked(const char* entry, T result) {
        if (c_.BufPos < 0 || c_.BufPos > kDocBufferSize) {
            if (outside++ == 0) ADD_FAILURE() << entry << " left BufPos at " << c_.BufPos;
        }
        return result;
    }
    DocContext& c_;
    const ReaderEntries& e_;
    doc::MemoryDocIo io_;
    doc::LineWidth width_;
    doc::DocWindow w_;
};

// The document laid out line by line from its start, as the view paints it
// page after page: the lines' characters, and the number of lines.
struct LaidOut {
    std::string chars;
    int lines = 0;
};

LaidOut LayOutWhole(const ReaderEntries& e, const ByteVec& file, int wrapChars) {
    auto ctx = std::make_unique<DocContext>();
    auto buffer = std::make_unique<std::uint8_t[]>(kDocBufferSize);
    e.readHeader(*ctx, file);
    CheckedReader reader(*ctx, buffer.get(), e, file);
    ctx->LinesPerScreen = 20;
    ctx->WordWrapOn = wrapChars > 0 ? 1 : 0;
    ctx->WrapWidth = wrapChars * CheckedReader::kCharWidth;
    EXPECT_TRUE(reader.FirstPage());
    wp::Layout layout{*ctx, buffer.get(), reader};
    wp::CountLines(layout);
    LaidOut out;
    wp::LaidOutLine line;
    const int limit = static_cast<int>(file.size()) + 10;
    bool more = true;
    while (more && out.lines < limit) {
        more = wp::LayOutLine(layout, &line);
        out.chars.append(line.text, static_cast<std::size_t>(line.count));
        ++out.lines;
    }
    EXPECT_LT(out.lines, limit) << "the layout never reached the end";
    EXPECT_EQ(reader.outside, 0);
    return out;
}

ByteVec ToBytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// Words of `n` letters separated by spaces, `total` characters in all.
std::string Words(std::size_t total, std::size_t n) {
    std::string s;
    while (s.size() < total) s += Repeat(static_cast<char>('a' + s.size() % 26), n) + " ";
    return s;
}

// A field whose hidden instructions are `instructions` long, then its result.
std::string LongField(std::size_t instructions) {
    return "A\x13"s + Repeat('x', instructions) + "\x14" + Repeat('B', 300) + "\x15";
}

// Long lines: one without a break character, longer than the buffer, then
// lines of words that run over the buffer's halves.
std::string LongLines(std::size_t scale = 10) {
    return Repeat('L', 2000 * scale) + "\n" + Words(3000 * scale, 7) + "\n" + Repeat('M', 900 * scale);
}

ReaderEntries WordEntries() {
    return {
        [](doc::DocWindow& w) { return doc::WordNextChar(w, doc::WordStateOf(w.ctx)); },
        &doc::WordWordWrap,
        &doc::WordFirstPage,
        [](DocContext& c, const ByteVec& f) {
            auto layout = doc::DirectFileLayout(f, static_cast<std::uint32_t>(f.size()));
            ASSERT_TRUE(layout.has_value());
            doc::ApplyWordLayout(c, *layout, static_cast<std::uint32_t>(f.size()));
        },
    };
}

ReaderEntries AsciiEntries() {
    return {&doc::AsciiNextChar, &doc::AsciiWordWrap, &doc::AsciiFirstPage, [](DocContext&, const ByteVec&) {},
            true};
}

ReaderEntries WorksEntries() {
    return {&doc::WorksNextChar, &doc::WorksWordWrap, &doc::WorksFirstPage, [](DocContext& c, const ByteVec& f) {
                auto layout = doc::WorksHeaderLayout(f, static_cast<std::uint32_t>(f.size()));
                ASSERT_TRUE(layout.has_value());
                doc::ApplyWorksLayout(c, *layout, static_cast<std::uint32_t>(f.size()));
            }};
}

ReaderEntries Wp5Entries() {
    return {&wp5::NextChar, &wp5::WordWrap, &wp5::FirstPage, [](DocContext& c, const ByteVec& f) {
                wp5::ApplyHeader(c, f, static_cast<std::uint32_t>(f.size()));
            }};
}

ReaderEntries Wp6Entries() {
    return {&wp6::NextChar, &wp6::WordWrap, &wp6::FirstPage, [](DocContext& c, const ByteVec& f) {
                wp6::ApplyHeader(c, f, static_cast<std::uint32_t>(f.size()));
            }};
}

ReaderEntries AmiEntries() {
    return {&amipro::NextChar, &amipro::WordWrap, &amipro::FirstPage, [](DocContext& c, const ByteVec& f) {
                auto text = amipro::LocateText(f);
                ASSERT_TRUE(text.has_value());
                amipro::ApplyText(c, *text);
            }};
}

ByteVec Wp5File(const std::string& body) {
    return ToBytes(std::string("\xFFWPC\x10\x00\x00\x00\x01\x0A\x00\x00\x00\x00\x00\x00", 16) + body);
}
ByteVec Wp6File(const std::string& body) {
    return ToBytes(std::string("\xFFWPC\x10\x00\x00\x00\x01\x0A\x02\x01\x00\x00\x00\x02", 16) + body);
}

// WordPerfect 5 variable-length function: code, subfunction, u16 length, the
// bytes, the length, subfunction and code again.
std::string Wp5Function(std::size_t inner) {
    const std::size_t n = inner + 4;
    std::string len{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
    return "\xD4\x01"s + len + Repeat('f', inner) + len + "\x01\xD4"s;
}
// WordPerfect 6 variable-length function: code, subgroup, u16 length of the
// whole function, the bytes, the length and the code again.
std::string Wp6Function(std::size_t inner) {
    const std::size_t n = inner + 7;
    std::string len{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
    return "\xD4\x01"s + len + Repeat('f', inner) + len + "\xD4"s;
}

struct Case {
    const char* name;
    ReaderEntries entries;
    ByteVec file;
};

std::vector<Case> Cases() {
    const std::string field = LongField(40000);
    const std::string shortField = LongField(9000);
    const std::string ami = "[ver]\r\n\t4\r\n[sty]\r\n\r\n[edoc]\r\n";
    return {
        {"Write, long field", WordEntries(), doc::test::WriteFile(field + " tail of the text\r\n")},
        {"Write, field past one buffer", WordEntries(), doc::test::WriteFile(shortField + " tail\r\n")},
        {"Write, long lines", WordEntries(), doc::test::WriteFile(LongLines())},
        {"Word, long field", WordEntries(), doc::test::OldWordFile(field + " tail of the text\r")},
        {"Word, long lines", WordEntries(), doc::test::OldWordFile(LongLines())},
        {"plain text, long lines", AsciiEntries(), ToBytes(LongLines())},
        {"Works, long lines", WorksEntries(), doc::test::WorksFile(1, LongLines())},
        {"WordPerfect 5, long function", Wp5Entries(),
         Wp5File("A" + Wp5Function(30000) + Repeat('B', 300) + " tail\n" + LongLines())},
        {"WordPerfect 6, long function", Wp6Entries(),
         Wp6File("A" + Wp6Function(30000) + Repeat('B', 300) + " tail\xCC" + LongLines())},
        {"Ami Pro, long lines", AmiEntries(), ToBytes(ami + LongLines(5) + "\r\n")},
    };
}

TEST(ReaderLayoutContract, WrappedTextIsTheUnwrappedTextAndBufPosStaysInTheBuffer) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const LaidOut unwrapped = LayOutWhole(c.entries, c.file, 0);
        ASSERT_FALSE(unwrapped.chars.empty());
        for (int wrapChars : {10, 37, 120}) {
            SCOPED_TRACE("wrap at " + std::to_string(wrapChars) + " characters");
            const LaidOut wrapped = LayOutWhole(c.entries, c.file, wrapChars);
            EXPECT_EQ(wrapped.chars.size(), unwrapped.chars.size());
            EXPECT_TRUE(wrapped.chars == unwrapped.chars);
            EXPECT_GT(wrapped.lines, unwrapped.lines);
        }
    }
}

}  // namespace
