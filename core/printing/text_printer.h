// The printer's text output as the program uses it: reset, print a text as a
// line, choose the font, end the document. What is printed is kept until the
// document ends and then laid out onto the target's pages, each text in the
// font that was in force when it was printed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/printing/page_target.h"

namespace core {

class TextPrinter {
public:
    explicit TextPrinter(PageTarget& target);

    // Back to the top of the first page; nothing printed so far is kept.
    void ResetCoordinates();
    // Raise 380 for a face the target does not have and for a size that is not
    // between 1 and 2160 points; the font in force stays as it was.
    void SetFontName(const std::string& name);
    void SetFontBold(bool bold);
    void SetFontSize(float points);
    const FontChoice& Font() const { return font_; }

    // The text and a line end.
    void Print(std::string_view text);
    // Lays the document out on the target's pages; raises 482 when the target
    // fails (the document is then abandoned).
    void EndDoc(const std::string& title);

private:
    struct Run {
        FontChoice font;
        std::string text;
    };
    PageTarget& target_;
    FontChoice font_;
    std::vector<Run> runs_;
};

}  // namespace core
