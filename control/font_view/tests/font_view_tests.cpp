// The font view through the real control under Wine: the kind and its window,
// the information line, the sample drawn in the file's own font (its glyphs
// are solid boxes, so ink in solid squares can only come from it), the name
// alone with a note when GDI is not handed or refuses the font, load errors
// for what is no font, and every private font taken back.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "control/font_view/font_file.h"
#include "control/font_view/font_view.h"
#include "control/font_view/tests/font_resource_calls.h"
#include "control/font_view/tests/font_writer.h"
#include "control/own_views/testing/own_view_fixture.h"

namespace {

using namespace ztview::testing;

constexpr COLORREF kBack = RGB(0, 255, 0), kInk = RGB(255, 0, 0);

class FontViewTest : public OwnViewTest {
protected:
    static Bytes CorpusFont(const std::string& name) {
        std::ifstream in(std::string(TARVEL_CORPUS_DIR_WIN) + "\\ttf\\" + name, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void SetUp() override {
        OwnViewTest::SetUp();
        view_->SetBackColor(0x00FF00);
        view_->SetTextColor(0x0000FF);
    }
    HWND Fonts() const { return ViewWindow("ZTVTTFNT32"); }
    // Solid 10 x 10 squares of ink: the boxes of the test font at 24 points and more.
    static int SolidSquares(const Painted& p) {
        int squares = 0;
        for (int y = 0; y + 10 <= p.height; y += 5)
            for (int x = 0; x + 10 <= p.width; x += 5) {
                bool solid = true;
                for (int dy = 0; dy < 10 && solid; ++dy)
                    for (int dx = 0; dx < 10 && solid; ++dx) solid = p.At(x + dx, y + dy) == kInk;
                squares += solid;
            }
        return squares;
    }
    static bool InkIn(const Painted& p, int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (p.At(x, y) == kInk) return true;
        return false;
    }
};

TEST_F(FontViewTest, ShowsTheNameAndASampleDrawnInTheFontItself) {
    ASSERT_EQ(Show("box.ttf", TrueTypeFont()), "FileChange");
    EXPECT_EQ(view_->FileType(), 28);
    ASSERT_NE(Fonts(), nullptr);
    EXPECT_EQ(TextOf(Fonts()), "TrueType font, Tarvel Box Sample Regular, 96 glyphs");
    RECT place{};
    SendMessageA(Fonts(), ztview::OWNM_GETCONTENTPLACE, 0, reinterpret_cast<LPARAM>(&place));
    const Painted p = Paint(Fonts());
    EXPECT_EQ(p.At(place.left + 2, place.top + 2), kBack);
    // The name along the top, in the view font.
    EXPECT_TRUE(InkIn(p, place.left, place.top, place.left + 200, place.top + 30));
    // The sample: boxes, the larger ones solid inside.
    EXPECT_GT(SolidSquares(p), 20);
    // The sample scrolls: it is taller than the view.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(Fonts(), SB_VERT, &si);
    EXPECT_GT(si.nMax + 1, static_cast<int>(si.nPage));
}

TEST_F(FontViewTest, EveryPrivateFontIsTakenBackAndNoneIsInstalled) {
    HMODULE control = GetModuleHandleA("ZtView32.OCX");
    ASSERT_NE(control, nullptr);
    // Loaded from memory for this process only: the control has no call that installs a font file.
    for (const char* installs : {"AddFontResourceA", "AddFontResourceW", "AddFontResourceExA", "AddFontResourceExW"})
        EXPECT_EQ(FontResourceCalls::ImportSlot(control, "gdi32.dll", installs), nullptr) << installs;
    ASSERT_TRUE(FontResourceCalls::Watch(control));

    ASSERT_EQ(Show("box.ttf", TrueTypeFont()), "FileChange");
    ASSERT_GT(SolidSquares(Paint(Fonts())), 0);
    EXPECT_EQ(FontResourceCalls::live.size(), 1u);
    // Taken back when the file is let go, when the next file comes, and with the control.
    view_->SetFileName("");
    EXPECT_TRUE(FontResourceCalls::live.empty());

    ASSERT_EQ(Show("box.ttf", TrueTypeFont()), "FileChange");
    FontShape other;
    other.family = "Tarvel Other Sample";
    other.fullName = "Tarvel Other Sample";
    ASSERT_EQ(Show("other.ttf", TrueTypeFont(other)), "FileChange");
    EXPECT_EQ(TextOf(Fonts()), "TrueType font, Tarvel Other Sample, 96 glyphs");
    EXPECT_GT(SolidSquares(Paint(Fonts())), 20);
    EXPECT_EQ(FontResourceCalls::live.size(), 1u);
    ASSERT_EQ(Show("junk.ttf", Bytes(100, 0x33)), "LoadError 3");
    EXPECT_TRUE(FontResourceCalls::live.empty());

    ASSERT_EQ(Show("other.ttf", TrueTypeFont(other)), "FileChange");
    EXPECT_EQ(FontResourceCalls::live.size(), 1u);
    view_.reset();
    EXPECT_TRUE(FontResourceCalls::live.empty());
    EXPECT_EQ(FontResourceCalls::added, 4);
    EXPECT_EQ(FontResourceCalls::removed, 4);
}

TEST_F(FontViewTest, MacintoshNamesServeAFontWithoutWindowsOnes) {
    FontShape mac;
    mac.windowsNames = false;
    mac.macNames = true;
    mac.family = "Tarvel Mac Sample";
    mac.fullName = "Tarvel Mac Sample";
    ASSERT_EQ(Show("mac.ttf", TrueTypeFont(mac)), "FileChange");
    EXPECT_EQ(TextOf(Fonts()), "TrueType font, Tarvel Mac Sample, 96 glyphs");
    EXPECT_GT(SolidSquares(Paint(Fonts())), 20);
}

TEST_F(FontViewTest, AFamilyLongerThanALogfontHoldsIsAskedForByItsFirstCharacters) {
    FontShape long_;
    long_.family = "Tarvel Sample With A Family Name Too Long For Logfont";
    long_.fullName = long_.family;
    ASSERT_EQ(Show("long.ttf", TrueTypeFont(long_)), "FileChange");
    EXPECT_EQ(TextOf(Fonts()), "TrueType font, " + long_.family + ", 96 glyphs");
    EXPECT_GT(SolidSquares(Paint(Fonts())), 20);
}

TEST_F(FontViewTest, AFontNotHandedToGdiOrRefusedShowsItsNameAndSaysSo) {
    const Bytes whole = TrueTypeFont();
    // Cut: a table lies past the end, so the system is not handed the font.
    ASSERT_EQ(Show("cut.ttf", Cut(whole, TableStart(whole, "post") + 4)), "FileChange");
    EXPECT_EQ(TextOf(Fonts()), "TrueType font, Tarvel Box Sample Regular, 96 glyphs; the font could not be loaded; "
                               "1 table lies outside the file");
    RECT place{};
    SendMessageA(Fonts(), ztview::OWNM_GETCONTENTPLACE, 0, reinterpret_cast<LPARAM>(&place));
    Painted p = Paint(Fonts());
    EXPECT_EQ(SolidSquares(p), 0);
    EXPECT_TRUE(InkIn(p, place.left, place.top, place.right, place.bottom));  // the name
    EXPECT_FALSE(InkIn(p, 0, place.bottom, p.width, p.height - 30));          // and nothing under it

    // Whole, but without the OS/2 table GDI wants: refused.
    Bytes noOs2 = whole;
    const std::size_t os2 = TableEntry(noOs2, "OS/2");
    ASSERT_NE(os2, 0u);
    noOs2[os2 + 3] = '3';  // "OS/3"
    ASSERT_EQ(Show("noos2.ttf", noOs2), "FileChange");
    EXPECT_EQ(TextOf(Fonts()), "TrueType font, Tarvel Box Sample Regular, 96 glyphs; the font could not be loaded");
    EXPECT_EQ(SolidSquares(Paint(Fonts())), 0);

    // A character map FreeType refuses: Wine's GDI would read through a null map drawing it.
    Bytes backwards = whole;
    SetB16(backwards, TableStart(backwards, "cmap") + 28, 0xFEFF);  // the closing segment ends before it starts
    ASSERT_EQ(Show("backwards.ttf", backwards), "FileChange");
    EXPECT_EQ(TextOf(Fonts()), "TrueType font, Tarvel Box Sample Regular, 96 glyphs; the font could not be loaded; "
                               "its character map is damaged");
    EXPECT_EQ(SolidSquares(Paint(Fonts())), 0);

    // The names lost: nothing to ask GDI for.
    Bytes lost = whole;
    SetB16(lost, TableStart(lost, "name") + 4, 0xFFF0);
    ASSERT_EQ(Show("lost.ttf", lost), "FileChange");
    EXPECT_EQ(TextOf(Fonts()), "TrueType font, 96 glyphs; the font could not be loaded; no name could be read");
}

TEST_F(FontViewTest, WhatIsNoFontIsALoadError) {
    const Bytes whole = TrueTypeFont();
    EXPECT_EQ(Show("header.ttf", Cut(whole, 30)), "LoadError 3");
    EXPECT_EQ(Fonts(), nullptr);
    EXPECT_EQ(Show("junk.ttf", Bytes(300, 0x5A)), "LoadError 3");
    EXPECT_EQ(Show("empty.ttf", Bytes{}), "LoadError 3");
    Bytes large = whole;
    large.resize(ztview::kLargestFontFile + 1);
    EXPECT_EQ(Show("large.ttf", large), "LoadError 3");
    FontShape cff;
    cff.version = 0x4F54544F;  // 'OTTO'
    EXPECT_EQ(Show("cff.ttf", TrueTypeFont(cff)), "LoadError 3");
    // Damaged copies of the test font and of a real one end in one event each and the view goes on.
    const Bytes seeds[] = {whole, CorpusFont("wine-tahoma.ttf")};
    ASSERT_FALSE(seeds[1].empty());
    Mutator m(0x7A1);
    const std::size_t rounds = FuzzIterations(30);
    int drawn = 0, named = 0;
    for (std::size_t i = 0; i < rounds; ++i) {
        const std::string event = Show("mutated.ttf", m.Mutate(seeds[i % 2]));
        ASSERT_TRUE(event == "FileChange" || event == "LoadError 3") << i << ": " << event;
        ASSERT_EQ(events_.size(), 1u) << i;
        if (HWND w = Fonts()) {
            Paint(w);
            ++(TextOf(w).find("could not be loaded") == std::string::npos ? drawn : named);
        }
    }
    std::printf("mutated fonts: %d drawn, %d named only, %d refused\n", drawn, named,
                static_cast<int>(rounds) - drawn - named);
    EXPECT_EQ(Show("box.ttf", whole), "FileChange");
}

TEST_F(FontViewTest, ARealFontShowsItsNames) {
    const std::string path = std::string(TARVEL_CORPUS_DIR_WIN) + "\\ttf\\wine-tahoma.ttf";
    ASSERT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    events_.clear();
    view_->SetFileName(path);
    ASSERT_EQ(events_, std::vector<std::string>{"FileChange"});
    EXPECT_EQ(view_->FileType(), 28);
    EXPECT_EQ(TextOf(Fonts()), "TrueType font, Tahoma, 988 glyphs");
}

}  // namespace
