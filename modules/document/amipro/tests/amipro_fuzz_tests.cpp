// Damaged Ami Pro documents: the reader never reads outside its buffer
// (AddressSanitizer watches), never stands still and always reaches the end.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/document/amipro/amipro_format.h"
#include "modules/document/reader_common/testing/byte_mutator.h"
#include "modules/document/reader_common/testing/reader_harness.h"

namespace {

using namespace readertest;

TEST(AmiProFuzz, DamagedDocumentsAreReadSafely) {
    // One small document with tags, nested tags, escapes, a style name, a lone '@', both kinds of
    // line end and a closing section, so that damage can hit each of them even without corpus
    // files.
    std::vector<std::vector<std::uint8_t>> seeds = {
        Bytes("[ver]\r\n\t4\r\n[edoc]\r\n@Body Text@a<:f240,1Roman>b<<c>>d<\\i>e<**>f<:p<* >>g\r\nh\r\n\r\ni@j\r\n[x]\r\n"),
    };
    for (const std::string& f : CorpusFiles("sam")) seeds.push_back(ReadCorpusFile(f));
    // Bytes that steer the reader, handed to the mutator along with the chosen seed.
    const std::vector<std::uint8_t> codes = {'<', '>', '@', '\\', '*', '\r', '\n', '[', ']', 0x00, 0xFF, '\t'};
    ByteMutator m(0x414D'4950);
    const int rounds = FuzzRounds(400);
    int refused = 0;
    for (int r = 0; r < rounds; ++r) {
        Doc d(m.Mutate(seeds[m.Below(seeds.size())], codes));
        auto text = amipro::LocateText(d.data);
        // A refusal is a proper outcome: damage can destroy "[edoc]" while "[ver]" still stands.
        if (!text) {
            ++refused;
            continue;
        }
        // The range must be ordered and inside the file before it is applied, since reading is
        // bounded by it.
        ASSERT_LE(text->start, text->end);
        ASSERT_LE(text->end, d.data.size());
        amipro::ApplyText(*d.ctx, *text);
        ASSERT_TRUE(amipro::FirstPage(d.w));
        ExerciseReader(d, &amipro::NextChar, &amipro::WordWrap, m.Next());
        // Stops at the first failing round and names it, instead of repeating the failure in later
        // rounds.
        if (HasFailure()) {
            ADD_FAILURE() << "round " << r;
            return;
        }
    }
    std::printf("Ami Pro reader: %d damaged documents read (%d refused)\n", rounds, refused);
}

}  // namespace
