// The control's view of TrueType fonts (kind 28, class "ZTVTTFNT32"): the
// font's name, and its letters in both cases, digits and punctuation at six
// sizes, each size labelled in the view font. The font is drawn from the
// file's bytes loaded for this process alone (PrivateFont), never installed,
// and let go with the file. The file's names, glyph count and soundness are
// read by font_file.h; when GDI refuses the font, or gives another family in
// its place, the view shows the name it read and says so on its information
// line rather than drawing a sample in some other font.
#pragma once

#include <string>
#include <vector>

#include "control/font_view/private_font.h"
#include "control/own_views/own_view.h"

namespace ztview {

class FontView : public OwnView {
public:
    FontView() = default;
    ~FontView() override = default;

    static constexpr int kSampleSizes[] = {12, 18, 24, 36, 48, 72};  // points
    static constexpr int kMargin = 8;

    void ApplyFont(const LOGFONTA& font) override;

private:
    struct Block {
        int points = 0;
        int top = 0;         // pixels from the content's top
        int lineHeight = 0;  // of the sample font at this size
    };
    OpenOutcome Read(const std::string& path, int kind) override;
    void DrawContent(HDC dc, POINT at, double scale) override;
    bool MayScale() const override { return false; }
    std::optional<LRESULT> ViewMessage(UINT m, WPARAM wp, LPARAM lp) override;

    void Drop();
    bool SelectsTheFamily() const;
    LOGFONTW SampleFont(int pixelHeight) const;
    void Layout(const LOGFONTA& viewFont);

    PrivateFont font_;
    std::wstring face_;  // the family, as GDI is asked for it
    std::string name_;   // the full name as the view shows it
    bool drawable_ = false;
    int pixelsPerInch_ = 96;
    int labelColumn_ = 0;
    int nameHeight_ = 0;
    std::vector<Block> blocks_;
};

}  // namespace ztview
