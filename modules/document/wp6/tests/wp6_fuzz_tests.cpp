// Damaged WordPerfect 6 documents: the reader never reads outside its buffer
// (AddressSanitizer watches), never stands still and always reaches the end.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/document/reader_common/testing/byte_mutator.h"
#include "modules/document/reader_common/testing/reader_harness.h"
#include "modules/document/wp6/wp6_format.h"

namespace {

using namespace readertest;
using namespace std::string_literals;

// Runs the WordPerfect 6 reader over randomly altered copies of one handwritten document and of
// the corpus files. The damage comes before the header is applied, so the text start may be wrong
// as well. ReadableHeader is not asked, which means that documents the DLL would refuse are read
// here too, and FirstPage must still succeed on them.
TEST(Wp6Fuzz, DamagedDocumentsAreReadSafely) {
    // Undamaged, the handwritten seed has matching lengths at both ends of its functions: the D4
    // one holds two bytes and says 9, the empty E0 one says 7.
    std::vector<std::vector<std::uint8_t>> seeds = {
        Bytes(std::string("\xFFWPC\x10\x00\x00\x00\x01\x0A\x02\x01\x00\x00\x00\x02", 16) +
              "ab\x80\xF0\x1F\x01\xF0\xD4\x1A\x09\x00  \x09\x00\xD4\xCC\xF1\x00\x18\x00\xF1xy\xF1\x01\x18\x00\xF1"
              "\xE0\x00\x07\x00\x07\x00\xE0" "cd\x85\xBC" "ef"s),
    };
    for (const std::string& f : CorpusFiles("wp6")) seeds.push_back(ShortenedWpSeed(ReadCorpusFile(f), 12000));
    const std::vector<std::uint8_t> codes = {0x00, 0x80, 0x84, 0xCC, 0xCF, 0xD0, 0xD4, 0xDD, 0xE0, 0xEF, 0xF0, 0xF1, 0xF2, 0xFF, 0x01, 0x00};
    ByteMutator m(0x5750'3632);
    const int rounds = FuzzRounds(400);
    for (int r = 0; r < rounds; ++r) {
        Doc d(m.Mutate(seeds[m.Below(seeds.size())], codes));
        wp6::ApplyHeader(*d.ctx, d.data, static_cast<std::uint32_t>(d.data.size()));
        ASSERT_TRUE(wp6::FirstPage(d.w));
        ExerciseReader(d, &wp6::NextChar, &wp6::WordWrap, m.Next());
        // Stops at the first failing round, so that its number is not buried under later failures.
        if (HasFailure()) {
            ADD_FAILURE() << "round " << r;
            return;
        }
    }
    std::printf("WordPerfect 6 reader: %d damaged documents read\n", rounds);
}

}  // namespace
