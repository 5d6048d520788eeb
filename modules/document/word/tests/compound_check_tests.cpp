// The check of compound files made before the storage services see them:
// sound files pass, and a file cut anywhere passes only while everything the
// reader will read is still inside it (the bounded reader of the tests then
// reads the stream whole).
#include "modules/document/word/compound_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "modules/document/word/tests/compound_file_builder.h"
#include "modules/document/word/tests/compound_file_test_reader.h"
#include "modules/document/word/tests/mutation_fuzzer.h"
#include "modules/document/word/tests/word_fixtures.h"

namespace {

using doc::test::ByteVec;
using doc::test::CompoundStream;

// Runs the check under test on bytes held in memory. The callback stands in for reading a file,
// and the length handed over is that of the possibly cut vector, so a shortened copy looks to the
// check like a shortened file.
bool Sound(const ByteVec& f, std::initializer_list<std::u16string_view> streams) {
    doc::ReadFileBytes read = [&f](std::uint64_t at, std::uint8_t* dst, std::uint32_t n) {
        // Testing `at` first keeps the subtraction from wrapping round: for 100 bytes, a read at
        // 101 is refused before 100 - 101 is worked out, and a read of 5 at 96 is refused because
        // only 4 remain.
        if (at > f.size() || n > f.size() - at) return false;
        std::memcpy(dst, f.data() + at, n);
        return true;
    };
    return doc::CompoundFileSound(f.size(), read, streams);
}

// A pattern in which neighbouring bytes differ, so that a shifted or short read shows up in the
// comparison: seed 1 gives 1, 8, 15 and so on, modulo 256.
ByteVec Filled(std::size_t n, std::uint8_t seed) {
    ByteVec b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

// A Word-like file: a large main stream, a small table stream and enough
// other streams that the directory spans three sectors.
std::vector<CompoundStream> WordLike() {
    // 9000 bytes is over the builder's cutoff of 4096 and takes 18 ordinary sectors; 700 bytes
    // goes to the mini stream as 11 units of 64. The two names thus exercise both kinds of chain.
    std::vector<CompoundStream> s = {{u"WordDocument", Filled(9000, 1)}, {u"1Table", Filled(700, 2)}};
    // Nine more streams make 11, and with the root entry 12 directory entries, which at four a
    // sector fill exactly three sectors.
    for (int i = 0; i < 9; ++i) s.push_back({u"Extra" + std::u16string(1, static_cast<char16_t>(u'A' + i)), Filled(100 + i * 50, 3)});
    return s;
}

// A Works-like file: its text stream small enough for the mini stream.
std::vector<CompoundStream> WorksLike() {
    // Six streams and the root entry make seven directory entries, so two sectors; the cutting
    // test asserts at least that many.
    std::vector<CompoundStream> s = {{u"MN0", Filled(1500, 4)}};
    for (int i = 0; i < 5; ++i) s.push_back({u"SPELLING" + std::u16string(1, static_cast<char16_t>(u'0' + i)), Filled(64, 5)});
    return s;
}

struct FileCase {
    const char* name;
    std::vector<CompoundStream> streams;
    std::u16string stream;
};

std::vector<FileCase> Files() {
    return {{"Word-like", WordLike(), u"WordDocument"},
            {"Word-like, its table", WordLike(), u"1Table"},
            {"Works-like", WorksLike(), u"MN0"}};
}

// The pointer leads into the vector passed in and lasts only as long as that does. Callers
// dereference it unchecked, so each FileCase must name a stream that is in its own list.
const ByteVec* StreamData(const std::vector<CompoundStream>& s, const std::u16string& name) {
    for (const CompoundStream& c : s)
        if (c.name == name) return &c.data;
    return nullptr;
}

// Cuts each UTF-16 unit to a char, which keeps the name intact only while it is ASCII, as the
// names here are.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(CompoundCheck, SoundFilesPass) {
    for (const FileCase& c : Files()) {
        SCOPED_TRACE(c.name);
        const ByteVec f = doc::test::BuildCompoundFile(c.streams);
        EXPECT_TRUE(Sound(f, {c.stream}));
        EXPECT_TRUE(Sound(f, {u"NoSuchStream"})) << "a missing stream is no damage";
        // Reading the file back with the independent reader shows that the builder's output is
        // well formed, so the later tests start from a sound file.
        auto read = doc::test::ReadCompoundStream(f, Narrow(c.stream));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, *StreamData(c.streams, c.stream));
    }
}

TEST(CompoundCheck, CutAtEverySectorBoundaryAndInsideSectors) {
    for (const FileCase& c : Files()) {
        SCOPED_TRACE(c.name);
        const ByteVec f = doc::test::BuildCompoundFile(c.streams);
        const doc::test::CompoundLayout l = doc::test::LayoutOfBuiltFile(f);
        ASSERT_GE(l.directorySectors, 2u);
        // The header takes the first 512 bytes, so sector s starts at (s + 1) * 512 and this is
        // the offset just past the last directory sector. In the Word-like file the directory is
        // sectors 1 to 3, which gives (1 + 3 + 1) * 512 = 2560.
        const std::size_t directoryEnd = (l.directoryStart + l.directorySectors + 1) * 512;
        const ByteVec& data = *StreamData(c.streams, c.stream);
        int passed = 0;
        for (std::size_t sector = 0; sector * 512 < f.size(); ++sector) {
            // Zero cuts exactly on a sector boundary, and the first cut of all leaves an empty
            // file. The built file is a whole number of sectors, so even 511 bytes into the last
            // one the cut stays below its size.
            for (std::size_t inside : {0, 1, 128, 300, 511}) {
                const std::size_t cut = sector * 512 + inside;
                SCOPED_TRACE("cut at " + std::to_string(cut));
                const ByteVec part(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(cut));
                const bool sound = Sound(part, {c.stream});
                if (cut < directoryEnd) {
                    EXPECT_FALSE(sound) << "the directory is cut";
                }
                // The demand runs one way: a file that passes must give the whole stream, but a
                // refused one is not required to be unreadable. The count after the loops keeps a
                // check that refuses everything from passing this test.
                if (!sound) continue;
                ++passed;
                auto read = doc::test::ReadCompoundStream(part, Narrow(c.stream));
                ASSERT_TRUE(read.has_value()) << "passed, but the stream is not all there";
                EXPECT_EQ(*read, data);
            }
        }
        EXPECT_GT(passed, 0);
    }
}

void PutU32(ByteVec& f, std::size_t at, std::uint32_t v) { doc::test::PutU32(f, at, v); }
std::size_t SectorAt(std::uint32_t s) { return (std::size_t{s} + 1) * 512; }
// The builder puts the allocation table in sectors 0 onwards without gaps, so the entry of sector
// s is found by plain arithmetic: that of sector 3 is at 512 + 12 = 524.
std::size_t FatEntryAt(std::uint32_t s) { return 512 + std::size_t{s} * 4; }

TEST(CompoundCheck, DamageFound) {
    const ByteVec sound = doc::test::BuildCompoundFile(WordLike());
    const doc::test::CompoundLayout l = doc::test::LayoutOfBuiltFile(sound);
    const std::uint32_t lastDir = l.directoryStart + l.directorySectors - 1;
    const std::size_t root = SectorAt(l.directoryStart);
    // `apply` is a plain function pointer, so its lambdas cannot capture; the layout, the last
    // directory sector and the root entry's offset are therefore handed to each one.
    struct Damage {
        const char* name;
        void (*apply)(ByteVec&, const doc::test::CompoundLayout&, std::uint32_t, std::size_t);
    };
    // Offsets below 512 are header fields. The others alter table entries or directory entries,
    // which are 128 bytes long with the type at 66 and the right link at 72. Pointing entry 3 back
    // to 1 closes a ring in the sibling chain, and 400 is far beyond the 12 entries there are.
    const std::vector<Damage> damages = {
        {"no signature", [](ByteVec& f, auto&, std::uint32_t, std::size_t) { f[0] = 0; }},
        {"sector shift 20", [](ByteVec& f, auto&, std::uint32_t, std::size_t) { f[30] = 20; }},
        {"more allocation sectors than the file has",
         [](ByteVec& f, auto&, std::uint32_t, std::size_t) { PutU32(f, 44, 5000); }},
        {"allocation sector past the end", [](ByteVec& f, auto&, std::uint32_t, std::size_t) { PutU32(f, 76, 900); }},
        {"directory chain runs back to its start",
         [](ByteVec& f, auto& l, std::uint32_t last, std::size_t) { PutU32(f, FatEntryAt(last), l.directoryStart); }},
        {"directory chain into a free sector",
         [](ByteVec& f, auto&, std::uint32_t last, std::size_t) { PutU32(f, FatEntryAt(last), 0xFFFFFFFF); }},
        {"directory start past the end", [](ByteVec& f, auto&, std::uint32_t, std::size_t) { PutU32(f, 48, 7000); }},
        {"tree link back to the first child",
         [](ByteVec& f, auto&, std::uint32_t, std::size_t root) { PutU32(f, root + 128 * 3 + 72, 1); }},
        {"tree link past the directory",
         [](ByteVec& f, auto&, std::uint32_t, std::size_t root) { PutU32(f, root + 128 * 2 + 72, 400); }},
        {"root entry of the wrong type", [](ByteVec& f, auto&, std::uint32_t, std::size_t root) { f[root + 66] = 1; }},
        {"mini stream chain loops",
         [](ByteVec& f, auto& l, std::uint32_t, std::size_t) {
             PutU32(f, FatEntryAt(l.miniStreamStart + l.miniStreamSectors - 1), l.miniStreamStart);
         }},
        {"mini table chain loops",
         [](ByteVec& f, auto& l, std::uint32_t, std::size_t) {
             PutU32(f, FatEntryAt(l.miniFatStart + l.miniFatSectors - 1), l.miniFatStart);
         }},
    };
    // The undamaged file has to pass with the same two streams, or the refusals below would prove
    // nothing about the damage.
    EXPECT_TRUE(Sound(sound, {u"WordDocument", u"1Table"}));
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Each case starts from a fresh copy, so a refusal is due to that one change.
        ByteVec f = sound;
        d.apply(f, l, lastDir, root);
        EXPECT_FALSE(Sound(f, {u"WordDocument", u"1Table"}));
    }
}

TEST(CompoundCheck, StreamsNamedInAnyCaseAndTheirChains) {
    ByteVec f = doc::test::BuildCompoundFile(WordLike());
    EXPECT_TRUE(Sound(f, {u"worddocument"}));
    // The main stream's chain runs past the file's sectors.
    const doc::test::CompoundLayout l = doc::test::LayoutOfBuiltFile(f);
    // Large streams follow the mini stream, and WordDocument is the only large one, so this is its
    // first sector: 5 + 8 = 13.
    const std::uint32_t big = l.miniStreamStart + l.miniStreamSectors;
    // The fourth sector of the stream now links to sector 3000 in a file of 31 sectors.
    PutU32(f, FatEntryAt(big + 3), 3000);
    EXPECT_FALSE(Sound(f, {u"WordDocument"}));
    EXPECT_TRUE(Sound(f, {u"1Table"})) << "only the streams named are followed";
}

TEST(CompoundCheck, MutatedFilesAreJudgedWithoutHarm) {
    // Every mutation is judged (under the sanitizers: without reading outside
    // the file's bytes), some sound, some damaged.
#ifdef _WIN32
    const std::string root = std::string("Z:") + TARVEL_SOURCE_DIR;  // the tree as Wine sees it
#else
    const std::string root = TARVEL_SOURCE_DIR;
#endif
    const std::string works4 = root +
                               "/modules/document/works/tests/data/tika-testWORKSWordProcessor4.0.wps";
    struct Seed {
        ByteVec file;
        std::u16string stream;
    };
    const std::vector<Seed> seeds = {{doc::test::BuildCompoundFile(WordLike()), u"WordDocument"},
                                     {doc::test::BuildCompoundFile(WorksLike()), u"MN0"},
                                     {doc::test::ReadWholeFile(works4.c_str()), u"MN0"}};
    // An unreadable sample comes back as an empty vector. Stopping here also protects the loop
    // below, which takes remainders by the file's size.
    ASSERT_FALSE(seeds.back().file.empty()) << works4;
    // The fixed seed makes every run produce the same mutations, so a failure can be repeated.
    std::mt19937 random(20);
    const std::size_t runs = doc::test::FuzzIterations(300);
    std::size_t sound = 0, damaged = 0;
    for (const Seed& seed : seeds) {
        for (std::size_t run = 0; run < runs; ++run) {
            ByteVec f = seed.file;
            const int changes = 1 + static_cast<int>(random() % 8);
            for (int k = 0; k < changes; ++k) {
                // Mostly in the header, the tables and the directory.
                const std::size_t limit = std::min<std::size_t>(f.size(), random() % 2 ? 4096 : f.size());
                f[random() % limit] = static_cast<std::uint8_t>(random());
            }
            // About one file in four is also cut, to a length between 0 and one byte less than its
            // size.
            if (random() % 4 == 0) f.resize(random() % f.size());
            ++(Sound(f, {seed.stream}) ? sound : damaged);
        }
    }
    // Both totals run over all the seeds together; a check that gave one answer to everything
    // would fail one of these.
    EXPECT_GT(sound, 0u);
    EXPECT_GT(damaged, 0u);
}

}  // namespace
