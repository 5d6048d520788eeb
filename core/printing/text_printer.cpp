/*
 * Collects printed texts with their fonts and lays them out when the document ends. Print only
 * stores a run; EndDoc takes the runs, wraps each to the page width with its own font's character
 * widths, and places the lines from top to bottom, opening pages as needed. A failure of the
 * target ends the layout and is raised as a printer error.
 */
#include "core/printing/text_printer.h"

#include "platform/runtime_error.h"

namespace core {

namespace {

constexpr float kMaxFontSize = 2160;

}  // namespace

TextPrinter::TextPrinter(PageTarget& target) : target_(target), font_(target.DefaultFont()) {}

void TextPrinter::ResetCoordinates() { runs_.clear(); }

void TextPrinter::SetFontName(const std::string& name) {
    if (name.empty() || !target_.HasFont(name)) rt::Raise(rt::errInvalidProperty);
    font_.name = name;
}

void TextPrinter::SetFontBold(bool bold) { font_.bold = bold; }

void TextPrinter::SetFontSize(float points) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(points >= 1 && points <= kMaxFontSize)) rt::Raise(rt::errInvalidProperty);
    font_.size = points;
}

void TextPrinter::Print(std::string_view text) { runs_.push_back({font_, std::string(text)}); }

void TextPrinter::EndDoc(const std::string& title) {
    // Taken out before the target is used, so the printer is empty for the next document even when
    // this one fails.
    std::vector<Run> runs = std::move(runs_);
    runs_.clear();
    const long width = target_.PageWidth(), height = target_.PageHeight();
    if (!target_.BeginDocument(title)) rt::Raise(rt::errPrinter);
    bool ok = target_.BeginPage();
    long y = 0;
    for (const Run& run : runs) {
        if (!ok) break;
        CharWidths widths{};
        long lineHeight = 1;
        target_.SelectFont(run.font, widths, lineHeight);
        if (lineHeight < 1) lineHeight = 1;
        for (const std::string& line : WrapText(run.text, widths, width)) {
            // With y at 0 the line is placed even if it is taller than the page.
            if (y > 0 && y + lineHeight > height) {
                ok = target_.FinishPage() && target_.BeginPage();
                if (!ok) break;
                // The font stays chosen across the page break.
                target_.SelectFont(run.font, widths, lineHeight);
                y = 0;
            }
            target_.TextLine(0, y, line);
            y += lineHeight;
        }
    }
    if (ok) ok = target_.FinishPage();
    if (ok) ok = target_.FinishDocument();
    if (!ok) {
        target_.AbandonDocument();
        rt::Raise(rt::errPrinter);
    }
}

}  // namespace core
