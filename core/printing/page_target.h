// Where printed pages go: the default printer's device context in the
// program, a recording target in the tests. Units are the target's own
// (device pixels for a printer); (0, 0) is the top left of the printable area.
#pragma once

#include <string>
#include <string_view>

#include "core/printing/text_layout.h"

namespace core {

struct FontChoice {
    std::string name;
    float size = 0;  // points
    bool bold = false;
};

class PageTarget {
public:
    virtual ~PageTarget() = default;
    virtual bool HasFont(const std::string& name) = 0;
    // The font that the target prints in until another is chosen.
    virtual FontChoice DefaultFont() = 0;
    virtual long PageWidth() = 0;
    virtual long PageHeight() = 0;

    // The document: false from any of these when the target fails.
    virtual bool BeginDocument(const std::string& title) = 0;
    virtual bool BeginPage() = 0;
    // Selects the font for the lines that follow, and gives its measures.
    virtual void SelectFont(const FontChoice& font, CharWidths& widths, long& lineHeight) = 0;
    virtual void TextLine(long x, long y, std::string_view text) = 0;
    virtual bool FinishPage() = 0;
    virtual bool FinishDocument() = 0;
    virtual void AbandonDocument() = 0;
};

}  // namespace core
