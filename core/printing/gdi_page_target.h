// Pages on a device context: the default printer's, or any other that the
// caller gives (a metafile or a memory context in the tests).
#pragma once

#include <windows.h>

#include <memory>

#include "core/printing/page_target.h"

namespace core {

class GdiPageTarget : public PageTarget {
public:
    // ownsDc: the context is deleted when the target goes.
    GdiPageTarget(HDC dc, bool ownsDc);
    ~GdiPageTarget() override;
    GdiPageTarget(const GdiPageTarget&) = delete;
    GdiPageTarget& operator=(const GdiPageTarget&) = delete;

    bool HasFont(const std::string& name) override;
    FontChoice DefaultFont() override { return {"Arial", 10, false}; }
    long PageWidth() override;
    long PageHeight() override;
    bool BeginDocument(const std::string& title) override;
    bool BeginPage() override;
    void SelectFont(const FontChoice& font, CharWidths& widths, long& lineHeight) override;
    void TextLine(long x, long y, std::string_view text) override;
    bool FinishPage() override;
    bool FinishDocument() override;
    void AbandonDocument() override;

    HDC Dc() const { return dc_; }

private:
    void DropFont();

    HDC dc_;
    bool ownsDc_;
    HFONT font_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    bool inDoc_ = false;
};

// The default printer as a page target; nullptr when the system has none.
std::unique_ptr<GdiPageTarget> OpenDefaultPrinter(HWND owner);

}  // namespace core
