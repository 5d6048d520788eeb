// By-hand timing under Wine of a reader's whole text, as a user's "select all,
// copy" reads it: ReadHeader, FirstPage, then NextChar to the end, the text
// written to standard output. Also writes the large test documents.
//   doc_read_all.exe make-word97 PATH   an 8 MB Word 97 document
//   doc_read_all.exe make-wp5 PATH      an 8 MB WordPerfect 5 document
//   doc_read_all.exe READER.dll KIND PATH
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "make-word97") == 0) return MakeWord97(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "make-wp5") == 0) return MakeWp5(argv[2]);
    if (argc != 4) {
        std::fprintf(stderr, "usage: doc_read_all READER.dll KIND PATH | make-word97 PATH | make-wp5 PATH\n");
        return 2;
    }
    doc::test::ReaderDll reader(argv[1]);
    if (!reader.Complete()) return 1;
    doc::test::Record rec(argv[3], std::atoi(argv[2]));
    auto [opened, text] = doc::test::OpenAndRead(reader, rec, ~std::size_t{0});
    if (!opened) return 1;
    if (!rec.TempFile().empty()) DeleteFileA(rec.TempFile().c_str());
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
