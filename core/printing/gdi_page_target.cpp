/*
 * Draws pages of text on a GDI device context. A document goes through BeginDocument, then
 * BeginPage, SelectFont, TextLine and FinishPage, and closes with FinishDocument or
 * AbandonDocument. The object remembers whether a document is open, so that its destructor can
 * abort an unfinished one. It also keeps the font it replaced, to give the context back as it was.
 */
#include "core/printing/gdi_page_target.h"

#include <commdlg.h>

#include <cmath>

#include "platform/win_handles.h"

namespace core {

namespace {

// Called for a matching face; returning 0 stops the enumeration, since one match is enough.
int CALLBACK NoteFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

GdiPageTarget::GdiPageTarget(HDC dc, bool ownsDc) : dc_(dc), ownsDc_(ownsDc) {}

GdiPageTarget::~GdiPageTarget() {
    // The document and the font both need the context, so it is deleted last.
    if (inDoc_) AbandonDocument();
    DropFont();
    if (ownsDc_ && dc_) DeleteDC(dc_);
}

bool GdiPageTarget::HasFont(const std::string& name) {
    // LF_FACESIZE includes the closing NUL. A longer name would be cut and might match a different
    // face.
    if (name.empty() || name.size() >= LF_FACESIZE) return false;
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(wanted.lfFaceName, name.c_str(), LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExA(dc_, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

long GdiPageTarget::PageWidth() { return GetDeviceCaps(dc_, HORZRES); }
long GdiPageTarget::PageHeight() { return GetDeviceCaps(dc_, VERTRES); }

bool GdiPageTarget::BeginDocument(const std::string& title) {
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title.c_str();
    inDoc_ = ::StartDocA(dc_, &info) > 0;
    return inDoc_;
}

bool GdiPageTarget::BeginPage() { return ::StartPage(dc_) > 0; }

void GdiPageTarget::SelectFont(const FontChoice& font, CharWidths& widths, long& lineHeight) {
    DropFont();
    LOGFONTA lf{};
    // A negative height asks for the character height without internal leading. 10 points at 600
    // dots per inch give 83.3, so -83.
    lf.lfHeight = -static_cast<LONG>(std::lround(font.size * GetDeviceCaps(dc_, LOGPIXELSY) / 72.0));
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynA(lf.lfFaceName, font.name.c_str(), LF_FACESIZE);
    font_ = CreateFontIndirectA(&lf);
    if (font_) previousFont_ = SelectObject(dc_, font_);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc_, &tm);
    lineHeight = tm.tmHeight + tm.tmExternalLeading;
    INT w[256] = {};
    // Where the device reports no single widths, the average stands in for each character.
    if (!GetCharWidth32A(dc_, 0, 255, w)) {
        for (INT& one : w) one = tm.tmAveCharWidth;
    }
    for (size_t i = 0; i < widths.size(); ++i) widths[i] = w[i];
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

void GdiPageTarget::TextLine(long x, long y, std::string_view text) {
    if (!text.empty()) TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
}

bool GdiPageTarget::FinishPage() { return ::EndPage(dc_) > 0; }

bool GdiPageTarget::FinishDocument() {
    // Cleared first, so that the destructor does not abort a document whose end has failed.
    inDoc_ = false;
    return ::EndDoc(dc_) > 0;
}

void GdiPageTarget::AbandonDocument() {
    if (!inDoc_) return;
    inDoc_ = false;
    ::AbortDoc(dc_);
}

void GdiPageTarget::DropFont() {
    // A font must not be deleted while it is selected, so the earlier one goes back first.
    if (previousFont_) SelectObject(dc_, previousFont_);
    previousFont_ = nullptr;
    if (font_) DeleteObject(font_);
    font_ = nullptr;
}

std::unique_ptr<GdiPageTarget> OpenDefaultPrinter(HWND owner) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;
    // With these flags no dialog appears. They require empty devMode and devNames handles, which
    // the zeroed structure provides.
    pd.Flags = PD_RETURNDC | PD_RETURNDEFAULT;
    BOOL ok = PrintDlgA(&pd);
    rt::ScopedGlobal devMode(pd.hDevMode), devNames(pd.hDevNames);
    if (!ok || !pd.hDC) return nullptr;
    return std::make_unique<GdiPageTarget>(pd.hDC, true);
}

}  // namespace core
