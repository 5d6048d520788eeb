// Printing the document as pages of lines (portable part): the lines are laid
// out with the printer's widths and wrapped at the printable width.
#pragma once

#include "modules/document/host/doc_layout.h"

namespace wp {

// Where the printed pages go: a printer in the program, a recorder in tests.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int LineHeight() const = 0;
    virtual int Margin() const = 0;
    // Tabbed width of the first `n` characters of `text` in the printer font.
    virtual int Measure(const char* text, int n) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual void DrawLine(int y, const char* text, int n) = 0;
    // Whether to go on (false once the job is cancelled).
    virtual bool Continue() = 0;
};

// Prints the characters from `from` up to (not including) `to`. Answers the
// number of pages started; the last one is ended when the job was not
// cancelled. The record's wrap settings are not used or changed, and the
// reading position survives what the sink's message pumping does to it.
int PrintRange(Layout& l, PageSink& sink, std::uint32_t from, std::uint32_t to);

}  // namespace wp
