/*
 * Prints numbered lines through PrintLinePages into a target that records instead of drawing, then
 * checks how they fall on pages. The target keeps the order of document and page calls apart from
 * the lines drawn on each page. The printing flag is shared between test, target and job, which
 * lets a test cancel from within EndPage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/winfile/print/page_printer.h"

namespace {

// Records the job: every page with the lines drawn on it and their places.
class RecordingPageTarget : public winfile::PageTarget {
public:
    struct Line { int y; std::string text; int tabWidth; };
    std::vector<std::vector<Line>> pages;
    std::vector<std::string> calls;
    int* cancelAfterPage = nullptr;  // set to 0 after the first EndPage when given

    void StartDocument() override { calls.push_back("StartDoc"); }
    // Opens the page that DrawLine adds to; a line drawn before any StartPage would have no page
    // to go to.
    void StartPage() override { calls.push_back("StartPage"); pages.emplace_back(); }
    void DrawLine(int y, const std::string& text, int tabWidth) override {
        pages.back().push_back({y, text, tabWidth});
    }
    void EndPage() override {
        calls.push_back("EndPage");
        if (cancelAfterPage) *cancelAfterPage = 0;
    }
    void EndDocument() override { calls.push_back("EndDoc"); }
};

std::string LineName(int i) { return "line " + std::to_string(i); }

}  // namespace

TEST(PrintLinePages, PrintsThreePagesOfLinesAsThreePages) {
    RecordingPageTarget target;
    // A height of 100 and lines of 10 put 25 lines on pages of 10, 10 and 5.
    const winfile::PageMetrics metrics{100, 10, 7};  // 10 lines a page
    int printing = 1;
    const int pages = winfile::PrintLinePages(target, metrics, 25, LineName, printing);
    EXPECT_EQ(pages, 3);
    ASSERT_EQ(target.pages.size(), 3u);
    const std::size_t expectedCounts[] = {10, 10, 5};
    for (std::size_t page = 0; page < 3; ++page) {
        ASSERT_EQ(target.pages[page].size(), expectedCounts[page]) << page;
        EXPECT_EQ(target.pages[page][0].y, 0) << "each page starts with its first line at the top";
        EXPECT_EQ(target.pages[page][0].text, LineName(static_cast<int>(page * 10)));
        EXPECT_EQ(target.pages[page].back().y, static_cast<int>(expectedCounts[page] - 1) * 10);
        // A tab is 30 times the last metric, here 210.
        EXPECT_EQ(target.pages[page][0].tabWidth, 30 * 7);
    }
    EXPECT_EQ(target.calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "StartPage", "EndPage",
                                                      "StartPage", "EndPage", "EndDoc"}));
}

TEST(PrintLinePages, AFullLastPageStartsNoEmptyPage) {
    RecordingPageTarget target;
    int printing = 1;
    // 20 lines fill exactly two pages; the end must be noticed before a third is started.
    EXPECT_EQ(winfile::PrintLinePages(target, {100, 10, 7}, 20, LineName, printing), 2);
    EXPECT_EQ(target.pages.size(), 2u);
}

TEST(PrintLinePages, ACancelEndsTheJobBeforeTheNextPage) {
    RecordingPageTarget target;
    int printing = 1;
    target.cancelAfterPage = &printing;
    // Uncancelled, 35 lines would take four pages. The flag drops to 0 at the end of the first;
    // later pages may be opened but must stay blank, and the document must still be ended.
    winfile::PrintLinePages(target, {100, 10, 7}, 35, LineName, printing);
    ASSERT_GE(target.pages.size(), 1u);
    EXPECT_EQ(target.pages[0].size(), 10u);
    for (std::size_t page = 1; page < target.pages.size(); ++page) EXPECT_TRUE(target.pages[page].empty());
    EXPECT_EQ(target.calls.back(), "EndDoc");
}

TEST(PrintLinePages, APageShorterThanALineStillMovesOn) {
    RecordingPageTarget target;
    int printing = 1;
    // 5 / 10 gives 0 lines a page, so at least one line has to be placed on each page or the job
    // would never advance.
    EXPECT_EQ(winfile::PrintLinePages(target, {5, 10, 7}, 3, LineName, printing), 3);
    winfile::PrintLinePages(target, {100, 0, 0}, 3, LineName, printing);  // no text height: no division by 0
}
