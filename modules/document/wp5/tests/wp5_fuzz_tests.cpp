// Damaged WordPerfect 5 documents: the reader never reads outside its buffer
// (AddressSanitizer watches), never stands still and always reaches the end.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/document/reader_common/testing/byte_mutator.h"
#include "modules/document/reader_common/testing/reader_harness.h"
#include "modules/document/wp5/wp5_format.h"

namespace {

using namespace readertest;

// Feeds randomly altered WordPerfect 5 and 4 byte streams to the portable reader functions, with
// no DLL or file handle involved. Each round picks a seed, alters it, applies the header, goes to
// the first page and then runs NextChar and WordWrap through the harness. The generator starts
// from a constant, and the first failing round ends the test with its number.
TEST(Wp5Fuzz, DamagedDocumentsAreReadSafely) {
    // The first seed is signed and its text starts at 16. The second has no signature, so
    // TextStart becomes 0 and C0 is read as a delimited function instead of an extended character.
    std::vector<std::vector<std::uint8_t>> seeds = {
        Bytes(std::string("\xFFWPC\x10\x00\x00\x00\x01\x0A\x00\x00\x00\x00\x00\x00", 16) +
              "ab\xC0\x1F\x01\xC0\xC3\x0C\xC3\xD1\x01\x06\x00  \x06\x00\x01\xD1\x0A\xC1xyz\xC1" "cd"),
        Bytes("\xC0\x0A\x4A\x09\x4A\xC0" "ab\xD0\x42\x6C\x42\x70\xD0" "c\x0A"),
    };
    for (const std::string& f : CorpusFiles("wp5")) seeds.push_back(ShortenedWpSeed(ReadCorpusFile(f), 12000));
    const std::vector<std::uint8_t> codes = {0x00, 0x0A, 0x0D, 0xA9, 0xC0, 0xC1, 0xC2, 0xC3, 0xCF, 0xD0, 0xD1, 0xDF, 0xE0, 0xFF, ' '};
    ByteMutator m(0x5750'3532);
    const int rounds = FuzzRounds(400);
    for (int r = 0; r < rounds; ++r) {
        Doc d(m.Mutate(seeds[m.Below(seeds.size())], codes));
        // The header is applied after the damage, so a changed signature or start offset also
        // takes effect.
        wp5::ApplyHeader(*d.ctx, d.data, static_cast<std::uint32_t>(d.data.size()));
        ASSERT_TRUE(wp5::FirstPage(d.w));
        ExerciseReader(d, &wp5::NextChar, &wp5::WordWrap, m.Next());
        if (HasFatalFailure() || HasFailure()) {
            ADD_FAILURE() << "round " << r;
            return;
        }
    }
    std::printf("WordPerfect 5 reader: %d damaged documents read\n", rounds);
}

}  // namespace
