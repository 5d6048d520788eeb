// The printer's text output onto a recording target.
#include <gtest/gtest.h>

#include "core/printing/testing/recording_page_target.h"
#include "core/printing/text_printer.h"
#include "platform/runtime_error.h"

namespace {

using core::TextPrinter;
using core::testing::RecordingPageTarget;
using Lines = std::vector<std::string>;

// The number of the runtime error that f raises, or 0 when it returns normally. Other exceptions
// pass through and fail the test.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(TextPrinter, EachTextInTheFontInForceWhenItWasPrinted) {
    RecordingPageTarget target;
    TextPrinter printer(target);
    // An empty text still takes a line of its own, so it moves the next text down. It is printed
    // before the font changes and must keep the default font.
    printer.Print("");
    printer.SetFontName("Courier New");
    printer.SetFontBold(true);
    printer.SetFontSize(12);
    printer.Print("first\r\nsecond");
    printer.EndDoc("doc");
    ASSERT_EQ(target.documents.size(), 1u);
    const auto& doc = target.documents[0];
    EXPECT_EQ(doc.title, "doc");
    EXPECT_TRUE(doc.ended);
    // The ASSERT lines end the test when a page or line is missing, before the indexing below
    // could go out of range.
    ASSERT_EQ(doc.pages.size(), 1u);
    ASSERT_EQ(doc.pages[0].size(), 3u);
    EXPECT_EQ(doc.pages[0][0].text, "");
    EXPECT_EQ(doc.pages[0][0].font.name, "Arial");
    EXPECT_EQ(doc.pages[0][1].font.name, "Courier New");
    EXPECT_TRUE(doc.pages[0][1].font.bold);
    // The empty line is 10 high (the default font), the next lines 12.
    EXPECT_EQ(doc.pages[0][1].y, 10);
    // The empty line takes 10 and "first" takes 12, so "second" starts at 22.
    EXPECT_EQ(doc.pages[0][2].y, 22);
    EXPECT_EQ(doc.pages[0][2].text, "second");
}

TEST(TextPrinter, PagesHoldWhatFitsAndTheRestGoesOn) {
    RecordingPageTarget target;
    // Lines start at 0, 10 and 20. A fourth would end at 40, past 35, so it opens a new page at 0,
    // and seven lines make pages of three, three and one.
    target.height = 35;  // three lines of 10
    TextPrinter printer(target);
    printer.Print("1\n2\n3\n4\n5\n6\n7");
    printer.EndDoc("doc");
    const auto& doc = target.documents.at(0);
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(target.PageTexts(0, 0), (Lines{"1", "2", "3"}));
    EXPECT_EQ(target.PageTexts(0, 2), (Lines{"7"}));
    EXPECT_EQ(doc.pages[1][0].y, 0);
}

TEST(TextPrinter, ALineTallerThanThePageStillPrintsOnePerPage) {
    RecordingPageTarget target;
    // No line fits in 5, yet a line at the top of a page is placed anyway. Without that rule the
    // printer would go on opening empty pages. The second line starts below the top and so moves
    // to page two.
    target.height = 5;
    TextPrinter printer(target);
    printer.Print("a\nb");
    printer.EndDoc("doc");
    EXPECT_EQ(target.documents.at(0).pages.size(), 2u);
}

TEST(TextPrinter, RefusedFontsRaise380AndKeepTheFontInForce) {
    RecordingPageTarget target;
    TextPrinter printer(target);
    EXPECT_EQ(ErrorOf([&] { printer.SetFontName(""); }), 380);
    EXPECT_EQ(ErrorOf([&] { printer.SetFontName("No Such Face"); }), 380);
    // 0 lies below the lower bound of 1 and 5000 above the upper bound of 2160. The checks come
    // before the assignment, so name and size still hold the defaults at the end.
    EXPECT_EQ(ErrorOf([&] { printer.SetFontSize(0); }), 380);
    EXPECT_EQ(ErrorOf([&] { printer.SetFontSize(5000); }), 380);
    EXPECT_EQ(printer.Font().name, "Arial");
    EXPECT_EQ(printer.Font().size, 10);
}

TEST(TextPrinter, APrinterThatFailsRaises482AndAbandonsTheDocument) {
    RecordingPageTarget failingStart;
    // Here no document was begun, so only the error number is checked. In the second half the
    // pages are already out when ending the document fails, and the target must also have been
    // told to abandon it.
    failingStart.failStartDoc = true;
    TextPrinter a(failingStart);
    a.Print("x");
    EXPECT_EQ(ErrorOf([&] { a.EndDoc("doc"); }), 482);

    RecordingPageTarget failingEnd;
    failingEnd.failEndDoc = true;
    TextPrinter b(failingEnd);
    b.Print("x");
    EXPECT_EQ(ErrorOf([&] { b.EndDoc("doc"); }), 482);
    EXPECT_TRUE(failingEnd.documents.at(0).aborted);
}

TEST(TextPrinter, ResettingForgetsWhatWasPrinted) {
    RecordingPageTarget target;
    TextPrinter printer(target);
    printer.Print("gone");
    // Printed texts wait in the printer until EndDoc, so dropping them here means the target never
    // sees "gone".
    printer.ResetCoordinates();
    printer.Print("kept");
    printer.EndDoc("doc");
    EXPECT_EQ(target.PageTexts(0, 0), (Lines{"kept"}));
}

}  // namespace
