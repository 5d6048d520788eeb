// The page loop of printing the line list: lines go onto pages of a fixed
// number of lines, each page starting with its first line at the top. The
// device is a PageTarget: a printer's device context in the program, a
// recording target in tests.
#pragma once

#include <functional>
#include <string>

namespace winfile {

class PageTarget {
public:
    virtual ~PageTarget() = default;
    virtual void StartDocument() = 0;
    virtual void StartPage() = 0;
    // Draws a line at (0, y) with tab stops every `tabWidth` pixels.
    virtual void DrawLine(int y, const std::string& text, int tabWidth) = 0;
    virtual void EndPage() = 0;
    virtual void EndDocument() = 0;
};

struct PageMetrics {
    int pageHeight = 0;    // pixels
    int lineHeight = 0;    // text height, pixels
    int aveCharWidth = 0;  // pixels
};

// Prints lines 0 to lineCount - 1 (each fetched through `lineText`), testing
// `printing` before each page so that a cancel ends the job between pages.
// Answers the number of pages started.
int PrintLinePages(PageTarget& target, const PageMetrics& metrics, int lineCount,
                   const std::function<std::string(int)>& lineText, const int& printing);

}  // namespace winfile
