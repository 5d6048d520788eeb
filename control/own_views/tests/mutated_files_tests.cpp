// Mutated pictures, icons, metafiles and fonts through the real control under Wine,
// so that what the system's decoders and GDI are handed is tried too: each
// file ends in exactly one event (shown or a load error), is painted, and
// the control goes on. The seeds are fixed, so a failure comes back on the next run.
#include <cstdio>
#include <cstdlib>

#include "control/font_view/tests/font_writer.h"
#include "control/icon_view/tests/icon_writer.h"
#include "control/metafile_view/tests/metafile_writer.h"
#include "control/own_views/testing/own_view_fixture.h"
#include "control/picture_view/tests/picture_writer.h"

namespace {

using namespace ztview::testing;

class MutatedFiles : public OwnViewTest {};

TEST_F(MutatedFiles, EachEndsInOneEventAndTheControlGoesOn) {
    struct Seed { const char* name; Bytes bytes; } seeds[] = {
        {"m.bmp", Bmp24()},   {"m.rle", BmpRle8()}, {"m.gif", Gif()},
        {"m.tga", Tga24()},   {"m.pcx", Pcx8()},    {"m.pcx", Pcx24()},
        {"m.msp", Msp2()},    {"m.ico", IconFile({{16, 24, 0xFF0000}, {32, 1, 1}})},
        {"m.cur", IconFile({{32, 1, 1}}, true)},     {"m.wmf", RedRectangleWmf(true)},
        {"m.emf", RedRectangleEmf()}, {"m.ttf", TrueTypeFont()},
    };
    Mutator m(0xF11E5);
    const std::size_t rounds = FuzzIterations(20);
    int shown = 0, refused = 0;
    for (std::size_t round = 0; round < rounds; ++round) {
        for (const auto& seed : seeds) {
            const Bytes input = m.Mutate(seed.bytes);
            if (std::getenv("TARVEL_FUZZ_TRACE")) {
                std::fprintf(stderr, "%s round %zu\n", seed.name, round);
                Write("last-mutated.bin", input);
            }
            const std::string event = Show(seed.name, input);
            ASSERT_EQ(events_.size(), 1u) << seed.name << " round " << round;
            // Painted too: GDI plays what the view kept of a mutated metafile, draws a mutated font.
            for (const char* cls : {"ZTVGRAPH32", "ZTVICON32", "ZTVWMF32", "ZTVTTFNT32"})
                if (HWND w = ViewWindow(cls)) Paint(w);
            if (event == "FileChange") ++shown;
            else if (event == "LoadError 3") ++refused;
            else ADD_FAILURE() << seed.name << " round " << round << ": " << event;
        }
    }
    EXPECT_GT(shown, 0);
    // The control still shows a sound file afterwards.
    EXPECT_EQ(Show("after.bmp", Bmp24()), "FileChange");
    std::printf("mutated files: %d shown, %d refused\n", shown, refused);
}

}  // namespace
