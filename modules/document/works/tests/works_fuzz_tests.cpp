// Fuzzing the Works reader's portable decoding (under AddressSanitizer and
// UBSan): mutated headers and MN0 streams, and mutated CONTENTS streams, read
// to their end with NextChar and wrapped with WordWrap along the way.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/mutation_fuzzer.h"
#include "modules/document/word/tests/read_all_text.h"
#include "modules/document/word/tests/word_compare.h"
#include "modules/document/word/tests/word_fixtures.h"
#include "modules/document/works/works_reader.h"

namespace {

using doc::test::ByteVec;
const std::string kCorpus = std::string(TARVEL_CORPUS_DIR) + "/";

// Answers whether the reading came to its end within a limit that grows with the data. The wrap
// width starts at 3 and is drawn from the same mutator as the data, so a seed fixes both.
bool ReadAndWrap(const ByteVec& data, const doc::WorksLayout& layout, doc::test::Mutator& m) {
    doc::test::MemoryDoc d(data);
    doc::ApplyWorksLayout(*d.ctx, layout, static_cast<std::uint32_t>(data.size()));
    doc::WorksFirstPage(d.window);
    return doc::test::ReadToEndWrapping(d.window, &doc::WorksNextChar, &doc::WorksWordWrap,
                                        3 + static_cast<int>(m.Below(50)), data.size() * 2 + 1000);
}

TEST(WorksFuzz, MutatedStreamsAreReadSafely) {
    std::vector<ByteVec> headed, contents;
    const auto rows = doc::test::CorpusRows(kCorpus, {"wps"});
    ASSERT_FALSE(rows.empty()) << "no corpus files listed in " << kCorpus;
    for (const auto& row : rows) {
        ByteVec file = doc::test::ReadWholeFile((kCorpus + row.path).c_str());
        if (auto mn0 = doc::test::ReadCompoundStream(file, "MN0")) headed.push_back(*mn0);
        if (auto c = doc::test::ReadCompoundStream(file, "CONTENTS")) contents.push_back(*c);
        // A small file without an MN0 stream goes in whole, to be read by its own header as a
        // Works for DOS file would be.
        if (!doc::test::ReadCompoundStream(file, "MN0") && file.size() < 4096) headed.push_back(file);
    }
    // This built file also keeps headed from being empty, which the choice of a random entry below
    // depends on.
    ByteVec dos(256, 0);
    dos[0] = 1;
    dos[1] = 0xFE;
    dos[17] = 0x1B;
    // The text below has 13 bytes but the header ends it after 12, so the last one lies past the
    // text end.
    doc::test::PutU32(dos, 38, 256 + 12);
    doc::test::PutBytes(dos, 256, "Dos \xEE\x80 te\r\nxt");
    headed.push_back(dos);
    // Used only when the corpus gave no CONTENTS stream, for the same reason: the odd turns need
    // at least one to mutate.
    if (contents.empty()) {
        ByteVec c(512, 0);
        doc::test::PutBytes(c, 0, "CHNKWKS ");
        doc::test::PutU16(c, 26, 1);
        doc::test::PutBytes(c, 34, "TEXT");
        doc::test::PutU32(c, 48, 512);
        doc::test::PutU32(c, 52, 4);
        // The length is given because the text holds zero bytes, which would end a plain literal
        // after the first letter. It is two UTF-16 characters, matching the 4 above.
        doc::test::PutBytes(c, 512, std::string("a\0\r\0", 4));
        contents.push_back(c);
    }

    const std::size_t iterations = doc::test::FuzzIterations(300);
    // A fixed seed makes a failing iteration come back on the next run with the same corpus.
    doc::test::Mutator m(0x5EED2);
    std::size_t headedRead = 0, contentsRead = 0;
    for (std::size_t i = 0; i < iterations; ++i) {
        if (i % 2 == 0) {
            ByteVec data = m.Mutate(headed[m.Below(headed.size())]);
            auto layout = doc::WorksHeaderLayout(data, static_cast<std::uint32_t>(data.size()));
            // A mutation that spoils the header is a proper refusal and not a failure. The
            // counters tell how many inputs got past this point, so that a run that refused nearly
            // everything can be seen.
            if (!layout) continue;
            ++headedRead;
            ASSERT_TRUE(ReadAndWrap(data, *layout, m)) << "iteration " << i;
        } else {
            auto text = doc::WorksContentsText(m.Mutate(contents[m.Below(contents.size())]));
            if (!text) continue;
            ++contentsRead;
            // The extracted text has no header, so its layout runs from 0 to its full size.
            ASSERT_TRUE(ReadAndWrap(*text, {0, static_cast<std::uint32_t>(text->size())}, m)) << "iteration " << i;
        }
    }
    std::printf("Works fuzz: %zu executions; read through: %zu headed, %zu CONTENTS; no findings\n", iterations,
                headedRead, contentsRead);
}

}  // namespace
