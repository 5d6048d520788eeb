/*
 * Draws borders onto a small grid of letters and compares the grid with expected pictures, so a
 * wrong pixel shows up as a wrong character. LetterCanvas stands in for the drawing surface: it
 * turns coordinates into cells, writes one letter per colour and notes the scale mode at each
 * drawing call. The table-driven test takes its set-up and pictures from border_cases. The other
 * tests build their own borders to check defaults, refused values, the choice of canvas, the scale
 * mode and the errors that Refresh raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/border3d/border3d.h"
#include "core/border3d/tests/border_cases.h"
#include "platform/runtime_error.h"

namespace {

using border_cases::kPixel;

// A canvas of letters: lines in twips of 15 per pixel (or in pixels), each
// without its end point, as the system draws them.
class LetterCanvas : public rt::Canvas {
public:
    // Cells start as '.', so whatever the border leaves alone stays a dot in the comparison.
    LetterCanvas(int width, int height, int scaleMode = rt::kScaleTwips)
        : rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.')), mode(scaleMode) {}
    std::vector<std::string> rows;
    int mode;
    // One entry per Line or Box call, added before anything is put on the grid. An empty list
    // therefore proves that no drawing call arrived, even one that would have been clipped away.
    std::vector<int> modesWhileDrawing;

    int ScaleMode() const override { return mode; }
    void SetScaleMode(int m) override { mode = m; }
    // Steps from the start towards the end and stops before it: in twips, (15, 15) to (60, 15)
    // fills cells 1, 2 and 3 of row 1, and a line of no length fills nothing. The straightness
    // check also guards the loop, since a slanted line could step past its end and never meet it.
    void Line(long x1, long y1, long x2, long y2, rt::OleColor colour) override {
        Record();
        int ax = Pixel(x1), ay = Pixel(y1), bx = Pixel(x2), by = Pixel(y2);
        ASSERT_TRUE(ax == bx || ay == by) << "only straight lines";
        int dx = (bx > ax) - (bx < ax), dy = (by > ay) - (by < ay);
        for (int x = ax, y = ay; x != bx || y != by; x += dx, y += dy) Put(x, y, colour);
    }
    // Unlike Line, both corners belong to the box, and they may come in either order. Equal
    // corners give a single cell.
    void Box(long x1, long y1, long x2, long y2, rt::OleColor colour) override {
        Record();
        int l = Pixel(x1), t = Pixel(y1), r = Pixel(x2), b = Pixel(y2);
        for (int x = std::min(l, r); x <= std::max(l, r); ++x) Put(x, t, colour), Put(x, b, colour);
        for (int y = std::min(t, b); y <= std::max(t, b); ++y) Put(l, y, colour), Put(r, y, colour);
    }

private:
    // Whole-number division drops a part pixel, so 44 twips is pixel 2. Modes other than pixels
    // are read as twips.
    int Pixel(long v) const { return static_cast<int>(mode == rt::kScalePixels ? v : v / kPixel); }
    void Record() { modesWhileDrawing.push_back(mode); }
    void Put(int x, int y, rt::OleColor colour) {
        // Cells outside the grid are dropped. The row is tested first, so rows[0] is not reached
        // when the canvas has no rows.
        if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0 || x >= static_cast<int>(rows[0].size())) return;
        // A colour outside the three test colours becomes '?', which no picture contains, so it
        // fails the comparison.
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = colour == border_cases::kHighlight ? 'H'
                                                              : colour == border_cases::kShadow  ? 'S'
                                                              : colour == border_cases::kBackground ? 'B'
                                                                                                     : '?';
    }
};

TEST(CBorder3D, EveryStyleDrawsItsPixels) {
    for (const border_cases::Case& c : border_cases::Cases()) {
        SCOPED_TRACE(c.name);
        LetterCanvas container(14, 12), own(10, 8);
        border_cases::Client client(&container, &own);
        core::CBorder3D border(kPixel, kPixel);
        border.SetClient(&client);
        // Setting the canvas here keeps Refresh from having to choose one, which for styles 4, 6,
        // 7 and 8 would end in the ambiguity error.
        border.SetCanvas(c.onClientItself ? static_cast<rt::Canvas*>(&own) : &container);
        border_cases::SetUp(border, c);
        border.Refresh();
        EXPECT_EQ((c.onClientItself ? own : container).rows, border_cases::Expected(c));
    }
}

TEST(CBorder3D, DefaultsAreAThreePixelRaisedBevelInSystemColours) {
    core::CBorder3D border(kPixel, kPixel);
    EXPECT_EQ(border.Style3D(), 0);
    EXPECT_EQ(border.BevelInner(), core::BevelNone);
    EXPECT_EQ(border.BevelOuter(), core::BevelRaised);
    EXPECT_EQ(border.BevelWidth(), 3);
    EXPECT_EQ(border.BorderWidth(), 2);
    // The set top bit marks an OLE system colour, with the index in the low byte, instead of an
    // RGB value.
    EXPECT_EQ(border.Highlight, static_cast<rt::OleColor>(0x80000014u));
    EXPECT_EQ(border.Shadow, static_cast<rt::OleColor>(0x80000010u));
    EXPECT_EQ(border.Background, static_cast<rt::OleColor>(0x8000000Fu));
    EXPECT_FALSE(border.ActOnNone);
    // With no inner bevel the panel is one bevel of three lines.
    LetterCanvas canvas(8, 8);
    // The canvas knows the test colours only; the system defaults would all be drawn as '?'.
    border.Highlight = border_cases::kHighlight;
    border.Shadow = border_cases::kShadow;
    border.SetCanvas(&canvas);
    border.SetStyle3D(8);
    border.SetWidth(8 * kPixel);
    border.SetHeight(8 * kPixel);
    border.Refresh();
    // Each of the three lines lies one cell further in, so 8 - 2 * 3 leaves an untouched square of
    // 2 x 2 in the middle.
    EXPECT_EQ(canvas.rows, (std::vector<std::string>{"HHHHHHHS", "HHHHHHSS", "HHHHHSSS", "HHH..SSS", "HHH..SSS",
                                                     "HHSSSSSS", "HSSSSSSS", "SSSSSSSS"}));
}

TEST(CBorder3D, OutOfRangeValuesAreIgnored) {
    core::CBorder3D border(kPixel, kPixel);
    border.SetStyle3D(8);
    border.SetStyle3D(9);
    // A setter that clamped would leave 0 here; the 8 that remains shows that the value was
    // dropped.
    border.SetStyle3D(-1);
    EXPECT_EQ(border.Style3D(), 8);
    border.SetBevelInner(1);
    border.SetBevelInner(3);
    border.SetBevelOuter(0);
    border.SetBevelOuter(-1);
    EXPECT_EQ(border.BevelInner(), 1);
    EXPECT_EQ(border.BevelOuter(), 0);
    border.SetBevelWidth(0);
    border.SetBevelWidth(-2);
    EXPECT_EQ(border.BevelWidth(), 3);
    // Zero is a valid border width, though not a valid bevel width, so it replaces the default 2
    // and the -1 after it changes nothing.
    border.SetBorderWidth(0);
    border.SetBorderWidth(-1);
    EXPECT_EQ(border.BorderWidth(), 0);
    // Beyond 16 bits the value does not even reach the check.
    try {
        // The largest signed 16-bit value is 32767, so 40000 raises an overflow and Left keeps its
        // 0.
        border.SetLeft(40000);
        FAIL() << "no overflow";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), rt::errOverflow);
    }
    EXPECT_EQ(border.Left(), 0);
}

struct ErrorCase {
    const char* name;
    bool client;
    int style;
    // These numbers have the top bit set, hence the casts in the table: as int32_t they are
    // negative.
    int32_t number;
    const char* text;
};

TEST(CBorder3D, RefreshWithoutCanvasRaisesItsTwoErrorsAndDrawsNothing) {
    const ErrorCase cases[] = {
        {"neither canvas nor client", false, 1, static_cast<int32_t>(0x80040400u),
         "Canvas and/or Client Properties not set."},
        {"style 4 with a client", true, 4, static_cast<int32_t>(0x80040401u), "Canvas Property ambiguous."},
        {"style 6 with a client", true, 6, static_cast<int32_t>(0x80040401u), "Canvas Property ambiguous."},
        {"style 7 with a client", true, 7, static_cast<int32_t>(0x80040401u), "Canvas Property ambiguous."},
        {"style 8 with a client", true, 8, static_cast<int32_t>(0x80040401u), "Canvas Property ambiguous."},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting in pixels makes a change to twips that was not undone visible in the last
        // check.
        LetterCanvas container(14, 12, rt::kScalePixels);
        border_cases::Client client(&container, &container);
        core::CBorder3D border(kPixel, kPixel);
        if (c.client) border.SetClient(&client);
        border.SetStyle3D(c.style);
        try {
            border.Refresh();
            FAIL() << "no error";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_STREQ(e.what(), c.text);
            EXPECT_EQ(e.Source(), "CBorder3D");
        }
        // A failed Refresh must not leave a canvas chosen behind it.
        EXPECT_EQ(border.Canvas(), nullptr);
        EXPECT_TRUE(container.modesWhileDrawing.empty());
        EXPECT_EQ(container.mode, rt::kScalePixels);
    }
}

TEST(CBorder3D, WithoutCanvasTheContainerOrTheClientItselfIsChosenAndKept) {
    // The remaining styles, 4, 6, 7 and 8, are the ones that refuse to choose a canvas.
    for (int style : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(style);
        LetterCanvas container(14, 12), own(10, 8);
        border_cases::Client client(&container, &own);
        core::CBorder3D border(kPixel, kPixel);
        border.SetClient(&client);
        border.SetStyle3D(style);
        // Without this, style 0 would draw nothing and the last check of the loop would fail for
        // it.
        border.ActOnNone = true;
        border.Refresh();
        rt::Canvas* expected = style == 5 ? static_cast<rt::Canvas*>(&own) : &container;
        EXPECT_EQ(border.Canvas(), expected);
        EXPECT_FALSE(static_cast<LetterCanvas*>(expected)->modesWhileDrawing.empty());
    }
}

TEST(CBorder3D, DrawsInTwipsAndGivesTheScaleModeBackAlsoAfterAnError) {
    LetterCanvas canvas(14, 12, rt::kScalePixels);
    core::CBorder3D border(kPixel, kPixel);
    border.SetCanvas(&canvas);
    border.SetStyle3D(6);
    // No client is set in this test, so style 6 has to take its rectangle from the border itself.
    border.SetLeft(5 * kPixel);
    border.SetTop(4 * kPixel);
    border.SetWidth(3 * kPixel);
    border.SetHeight(3 * kPixel);
    border.Refresh();
    EXPECT_EQ(canvas.mode, rt::kScalePixels);
    ASSERT_FALSE(canvas.modesWhileDrawing.empty());
    for (int m : canvas.modesWhileDrawing) EXPECT_EQ(m, rt::kScaleTwips);
    // A style that needs the client fails with the missing-object error.
    border.SetStyle3D(1);
    try {
        border.Refresh();
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), rt::errObjectNotSet);
    }
    EXPECT_EQ(canvas.mode, rt::kScalePixels);
    // Style 0 without ActOnNone draws nothing and needs no client.
    border.SetStyle3D(0);
    EXPECT_NO_THROW(border.Refresh());
}

TEST(CBorder3D, ACoordinateBeyondSixteenBitsOverflows) {
    LetterCanvas canvas(4, 4);
    core::CBorder3D border(kPixel, kPixel);
    border.SetCanvas(&canvas);
    border.SetStyle3D(8);
    // Each value fits in 16 bits and passes its setter, but the right edge, 32000 + 32000 = 64000,
    // does not, so the error comes from Refresh.
    border.SetLeft(32000);
    border.SetWidth(32000);
    try {
        border.Refresh();
        FAIL() << "no overflow";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), rt::errOverflow);
    }
    EXPECT_EQ(canvas.mode, rt::kScaleTwips);
    // The overflow must come before the first drawing call, so that no half-drawn border is left.
    EXPECT_TRUE(canvas.modesWhileDrawing.empty());
}

}  // namespace
