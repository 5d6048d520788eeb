// Fuzzing the Word reader's portable decoding (run under AddressSanitizer and
// UBSan): mutated corpus files read directly, and mutated WordDocument and
// table streams through the text assembly; every text is read to its end
// with NextChar and wrapped with WordWrap along the way. None may read
// outside its buffers or fail to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/mutation_fuzzer.h"
#include "modules/document/word/tests/read_all_text.h"
#include "modules/document/word/tests/word_compare.h"
#include "modules/document/word/tests/word_fixtures.h"
#include "modules/document/word/word_reader.h"
#include "modules/document/word/word_text_assembly.h"

namespace {

using doc::test::ByteVec;
const std::string kCorpus = std::string(TARVEL_CORPUS_DIR) + "/";
constexpr std::size_t kMaxSeed = 160 * 1024;

// Reads the text to its end, wrapping every few characters (the position is
// put back after each wrap). false when NextChar does not reach the end.
bool ReadAndWrap(const ByteVec& data, const doc::WordLayout& layout, doc::test::Mutator& m) {
    doc::test::MemoryDoc d(data);
    doc::ApplyWordLayout(*d.ctx, layout, static_cast<std::uint32_t>(data.size()));
    doc::WordFirstPage(d.window);
    const doc::WordReadState state = doc::WordStateOf(*d.ctx);
    return doc::test::ReadToEndWrapping(
        d.window, [&](doc::DocWindow& w) { return doc::WordNextChar(w, state); }, &doc::WordWordWrap,
        5 + static_cast<int>(m.Below(60)), data.size() * 2 + 1000);
}

struct Seeds {
    std::vector<ByteVec> files;
    std::vector<doc::test::ByteVec> wordDocuments;
    std::vector<doc::test::ByteVec> tables;  // the table stream of each Word 97 document, or empty
};

Seeds LoadSeeds() {
    Seeds s;
    const auto rows = doc::test::CorpusRows(kCorpus, {"doc", "wri"});
    EXPECT_FALSE(rows.empty()) << "no corpus files listed in " << kCorpus;
    for (const auto& row : rows) {
        ByteVec file = doc::test::ReadWholeFile((kCorpus + row.path).c_str());
        if (file.size() > kMaxSeed) continue;
        if (auto stream = doc::test::ReadCompoundStream(file, "WordDocument")) {
            auto table = doc::test::ReadCompoundStream(file, "1Table");
            if (!table) table = doc::test::ReadCompoundStream(file, "0Table");
            s.wordDocuments.push_back(*stream);
            s.tables.push_back(table ? *table : ByteVec{});
        }
        s.files.push_back(std::move(file));
    }
    // Fixtures cover what the corpus lacks (objects in Write, fast-saved Word 6).
    std::string object(40, '\0');
    object[0] = '\xE4';
    object[16] = 3;
    object[30] = 40;
    s.files.push_back(doc::test::WriteFile("a\r\n" + object + "xyz\r\nb \x93q\x94\r\n"));
    s.files.push_back(doc::test::OldWordFile("t\x07u\x07\x07\x13 F \x14r\x15\r", "head"));
    s.wordDocuments.push_back(doc::test::Word6FastSavedStream({"b\r", "a \x13x\x14y\x15 "}, {1, 0}));
    s.tables.push_back({});
    auto w97 = doc::test::Word97Document("abc ", u"d\u00E9f\r");
    s.wordDocuments.push_back(w97.wordDocument);
    s.tables.push_back(w97.table);
    return s;
}

TEST(WordFuzz, MutatedFilesAndStreamsAreReadSafely) {
    Seeds seeds = LoadSeeds();
    const std::size_t iterations = doc::test::FuzzIterations(300);
    doc::test::Mutator m(0x5EED1);
    std::size_t filesOpened = 0, streamsOpened = 0, executions = 0;
    for (std::size_t i = 0; i < iterations; ++i) {
        ++executions;
        if (i % 2 == 0) {
            ByteVec file = m.Mutate(seeds.files[m.Below(seeds.files.size())]);
            auto layout = doc::LayoutOfFileBytes(file, static_cast<std::uint32_t>(file.size()));
            if (!layout) continue;
            ++filesOpened;
            ASSERT_TRUE(ReadAndWrap(file, *layout, m)) << "direct file, iteration " << i;
        } else {
            std::size_t k = m.Below(seeds.wordDocuments.size());
            ByteVec stream = m.Mutate(seeds.wordDocuments[k]);
            ByteVec table = m.Below(2) ? m.Mutate(seeds.tables[k]) : seeds.tables[k];
            auto text = doc::AssembleWordText({stream, table, table});
            if (!text) continue;
            ++streamsOpened;
            ASSERT_TRUE(ReadAndWrap(*text, {0, static_cast<std::uint32_t>(text->size()), doc::WordFamily::Word}, m))
                << "stream, iteration " << i;
        }
    }
    std::printf("Word fuzz: %zu executions; read through: %zu files, %zu streams; no findings\n", executions,
                filesOpened, streamsOpened);
}

}  // namespace
