#include "control/font_view/font_view.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "control/control_protocol.h"
#include "control/font_view/font_file.h"

namespace ztview {

namespace {

constexpr const wchar_t* kSampleLines[] = {
    L"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    L"abcdefghijklmnopqrstuvwxyz",
    L"0123456789 .,:;!?'\"()[]{}<>&@#$%*+-=/\\",
};
constexpr int kSampleLineCount = static_cast<int>(std::size(kSampleLines));
constexpr int kLabelGap = 16;  // pixels between the size labels and the sample

std::string Ansi(const std::u16string& text) {
    if (text.empty()) return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string SizeLabel(int points) { return std::to_string(points) + " pt"; }

int Scaled(int v, double scale) { return static_cast<int>(std::lround(v * scale)); }

LOGFONTA ScaledFont(LOGFONTA font, double scale) {
    font.lfHeight = Scaled(font.lfHeight, scale);
    font.lfWidth = Scaled(font.lfWidth, scale);
    return font;
}

LOGFONTA Bold(LOGFONTA font) {
    font.lfWeight = FW_BOLD;
    return font;
}

}  // namespace

void FontView::Drop() {
    font_.Reset();
    face_.clear();
    name_.clear();
    drawable_ = false;
    blocks_.clear();
}

std::optional<LRESULT> FontView::ViewMessage(UINT m, WPARAM, LPARAM) {
    if (m == WM_DESTROY) font_.Reset();  // the window goes with the control: so does the font
    return std::nullopt;
}

LOGFONTW FontView::SampleFont(int pixelHeight) const {
    LOGFONTW lf{};
    lf.lfHeight = -std::max(1, pixelHeight);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    wcsncpy(lf.lfFaceName, face_.c_str(), LF_FACESIZE - 1);
    return lf;
}

// Whether GDI gives the font's own family for its name, not a stand-in.
bool FontView::SelectsTheFamily() const {
    if (face_.empty()) return false;
    const LOGFONTW lf = SampleFont(24);
    rt::ScopedReleaseDC dc(Window());
    rt::ScopedGdiObj<HFONT> font(CreateFontIndirectW(&lf));
    if (!font.Get()) return false;
    rt::ScopedSelectObject use(dc.Get(), font.Get());
    wchar_t got[LF_FACESIZE] = {};
    if (GetTextFaceW(dc.Get(), LF_FACESIZE, got) <= 0) return false;
    return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, got, -1, lf.lfFaceName, -1) == CSTR_EQUAL;
}

OpenOutcome FontView::Read(const std::string& path, int) {
    Drop();
    bool tooLarge = false;
    auto bytes = ReadFileBytes(path, kLargestFontFile, &tooLarge);
    if (tooLarge) return {false, kLoadUnsupported};
    if (!bytes) return {false, kLoadFileNotFound};
    auto file = ReadFontFile(*bytes);
    if (!file) return {false, kLoadUnsupported};

    name_ = Ansi(file->names.fullName);
    // GDI is handed only a font whose every table lies inside the file and
    // whose character map is sound, and asked for it by the family the file names.
    if (file->DirectoryWhole() && file->characterMapSound && !file->names.family.empty()) {
        face_.assign(file->names.family.begin(), file->names.family.end());
        if (face_.size() >= LF_FACESIZE) face_.resize(LF_FACESIZE - 1);
        font_ = PrivateFont::Load(*bytes);
        drawable_ = font_.Loaded() && SelectsTheFamily();
        if (!drawable_) font_.Reset();
    }
    {
        rt::ScopedReleaseDC screen(nullptr);
        pixelsPerInch_ = std::max(1, GetDeviceCaps(screen.Get(), LOGPIXELSY));
    }
    Layout(ViewFont());
    SetInformation(FontInformation(*file, name_, drawable_));
    return {true, 0};
}

void FontView::ApplyFont(const LOGFONTA& font) {
    Layout(font);
    OwnView::ApplyFont(font);
}

void FontView::Layout(const LOGFONTA& viewFont) {
    blocks_.clear();
    int width = 0, y = kMargin;
    {
        FontMeasure title(Window(), Bold(viewFont));
        SIZE size{};
        GetTextExtentPoint32A(title.Get(), name_.c_str(), static_cast<int>(name_.size()), &size);
        nameHeight_ = title.lineHeight;
        width = size.cx;
        y += nameHeight_ + kMargin;
    }
    if (drawable_) {
        int labelHeight = 0;
        {
            FontMeasure labels(Window(), viewFont);
            labelHeight = labels.lineHeight;
            labelColumn_ = 0;
            for (int points : kSampleSizes) {
                const std::string label = SizeLabel(points);
                SIZE size{};
                GetTextExtentPoint32A(labels.Get(), label.c_str(), static_cast<int>(label.size()), &size);
                labelColumn_ = std::max<int>(labelColumn_, size.cx);
            }
            labelColumn_ += kLabelGap;
        }
        rt::ScopedReleaseDC dc(Window());
        for (int points : kSampleSizes) {
            const LOGFONTW lf = SampleFont(MulDiv(points, pixelsPerInch_, 72));
            rt::ScopedGdiObj<HFONT> font(CreateFontIndirectW(&lf));
            rt::ScopedSelectObject use(dc.Get(), font.Get());
            TEXTMETRICW tm{};
            GetTextMetricsW(dc.Get(), &tm);
            const int lineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
            for (const wchar_t* line : kSampleLines) {
                SIZE size{};
                GetTextExtentPoint32W(dc.Get(), line, static_cast<int>(wcslen(line)), &size);
                width = std::max<int>(width, labelColumn_ + size.cx);
            }
            blocks_.push_back({points, y, lineHeight});
            y += std::max(labelHeight, lineHeight * kSampleLineCount) + kMargin;
        }
    }
    SetContentSize(kMargin + width + kMargin, y);
}

void FontView::DrawContent(HDC dc, POINT at, double scale) {
    SetBkMode(dc, TRANSPARENT);
    const LOGFONTA labelFont = ScaledFont(ViewFont(), scale);
    {
        const LOGFONTA titleFont = Bold(labelFont);
        rt::ScopedGdiObj<HFONT> title(CreateFontIndirectA(&titleFont));
        rt::ScopedSelectObject use(dc, title.Get());
        TextOutA(dc, at.x + Scaled(kMargin, scale), at.y + Scaled(kMargin, scale), name_.c_str(),
                 static_cast<int>(name_.size()));
    }
    if (!drawable_) return;
    rt::ScopedGdiObj<HFONT> labels(CreateFontIndirectA(&labelFont));
    const int left = at.x + Scaled(kMargin, scale);
    for (const Block& block : blocks_) {
        const int top = at.y + Scaled(block.top, scale);
        {
            rt::ScopedSelectObject use(dc, labels.Get());
            const std::string label = SizeLabel(block.points);
            TextOutA(dc, left, top, label.c_str(), static_cast<int>(label.size()));
        }
        const LOGFONTW lf = SampleFont(static_cast<int>(std::lround(MulDiv(block.points, pixelsPerInch_, 72) * scale)));
        rt::ScopedGdiObj<HFONT> sample(CreateFontIndirectW(&lf));
        rt::ScopedSelectObject use(dc, sample.Get());
        for (int i = 0; i < kSampleLineCount; ++i)
            TextOutW(dc, left + Scaled(labelColumn_, scale), top + Scaled(block.lineHeight * i, scale),
                     kSampleLines[i], static_cast<int>(wcslen(kSampleLines[i])));
    }
}

}  // namespace ztview
