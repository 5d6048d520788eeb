/*
 * Spreads a list of lines over printed pages, fetching each line through a callback and driving
 * the target in a fixed order: document, page, lines, page end, document end.
 */
#include "modules/winfile/print/page_printer.h"

#include <algorithm>

namespace winfile {

namespace {
constexpr int kTabColumns = 30;
}

int PrintLinePages(PageTarget& target, const PageMetrics& metrics, int lineCount,
                   const std::function<std::string(int)>& lineText, const int& printing) {
    const int lineHeight = std::max(metrics.lineHeight, 1);
    // A page always takes at least one line, so the job always moves on.
    const int linesPerPage = std::max(metrics.pageHeight / lineHeight, 1);
    const int tabWidth = kTabColumns * metrics.aveCharWidth;

    target.StartDocument();
    target.StartPage();
    int pages = 1;
    int line = 0;
    // `printing` is a reference, so a change made while a page is drawn is seen here.
    while (printing == 1 && line < lineCount) {
        for (int onPage = 0; onPage < linesPerPage && line < lineCount; ++onPage, ++line) {
            target.DrawLine(onPage * lineHeight, lineText(line), tabWidth);
        }
        // A page is added only while lines remain: 60 lines at 30 per page make two pages. An
        // empty list still makes one.
        if (line < lineCount) {
            target.EndPage();
            target.StartPage();
            ++pages;
        }
    }
    target.EndPage();
    target.EndDocument();
    return pages;
}

}  // namespace winfile
