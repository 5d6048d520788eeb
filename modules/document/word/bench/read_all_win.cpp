// By-hand timing under Wine of a reader's whole text: ReadHeader, FirstPage,
// then NextChar to the end (or, with "runs", NextChars in runs of 4096 as the
// view's "select all, copy" now reads it), the text written to standard
// output. Also writes the large test documents.
//   doc_read_all.exe make-word97 PATH   an 8 MB Word 97 document
//   doc_read_all.exe make-wp5 PATH      an 8 MB WordPerfect 5 document
//   doc_read_all.exe READER.dll KIND PATH [runs]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "modules/document/word/tests/reader_dll_testing.h"
#include "modules/document/word/tests/word_fixtures.h"

namespace {

constexpr std::size_t kDocBytes = 8u << 20;

std::string Repeated(std::string s, const std::string& unit) {
    while (s.size() < kDocBytes) s += unit;
    return s;
}

int MakeWord97(const std::string& path) {
    const std::string text = Repeated("", "Sluwe Sjaantje sloeg de slome slager met een prei.\r");
    const doc::test::Word97Fixture f = doc::test::Word97Document(text, u"");
    return doc::test::WriteCompoundFile(path, {{L"WordDocument", f.wordDocument}, {L"1Table", f.table}}) ? 0 : 1;
}

int MakeWp5(const std::string& path) {
    using namespace std::string_literals;
    const std::string doc = Repeated(std::string("\xFFWPC\x10\x00\x00\x00\x01\x0A\x00\x00\x00\x00\x00\x00", 16),
                                     "Sluwe Sjaantje sloeg de \xC3\x0C\xC3slome\xC4\x0C\xC4 slager. \x0A"s);
    doc::test::WriteBytes(path, std::vector<std::uint8_t>(doc.begin(), doc.end()));
    return 0;
}

// ReadHeader, FirstPage, then NextChars to the end; '\n' for line breaks.
bool OpenAndReadRuns(doc::test::ReaderDll& r, doc::test::Record& rec, std::string* text) {
    DocContext* c = rec.ctx.get();
    c->pReadBuf.value = r.readBuf;
    if (!r.nextChars || r.readHeader(c) == 0) return false;
    r.firstPage(c);
    std::vector<std::uint16_t> run(4096);
    for (;;) {
        const int n = r.nextChars(c, run.data(), static_cast<int>(run.size()), 0xFFFFFFFFu);
        for (int i = 0; i < n; ++i) text->push_back(run[i] == NEXTCHAR_NEWLINE ? '\n' : static_cast<char>(run[i]));
        if (n < static_cast<int>(run.size())) return true;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "make-word97") == 0) return MakeWord97(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "make-wp5") == 0) return MakeWp5(argv[2]);
    const bool runs = argc == 5 && std::strcmp(argv[4], "runs") == 0;
    if (argc != 4 && !runs) {
        std::fprintf(stderr, "usage: doc_read_all READER.dll KIND PATH [runs] | make-word97 PATH | make-wp5 PATH\n");
        return 2;
    }
    doc::test::ReaderDll reader(argv[1]);
    if (!reader.Complete()) return 1;
    doc::test::Record rec(argv[3], std::atoi(argv[2]));
    std::string text;
    if (runs) {
        if (!OpenAndReadRuns(reader, rec, &text)) return 1;
    } else {
        auto [opened, read] = doc::test::OpenAndRead(reader, rec, ~std::size_t{0});
        if (!opened) return 1;
        text = std::move(read);
    }
    if (!rec.TempFile().empty()) DeleteFileA(rec.TempFile().c_str());
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
