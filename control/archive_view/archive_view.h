// The control's view of ZIP and LZH archives (kinds 13 and 14, class
// "ZTVCOMP32"): the listing of the entries read from the archive's directory
// (archive_directory.h), one line each under a heading, in the view font.
// Lines are selected with the mouse (Shift extends) or all at once, copied as
// text in columns, and found by text; the information line counts the
// entries and says where a damaged directory stops.
#pragma once

#include <memory>
#include <string>

#include "control/archive_view/archive_listing.h"
#include "control/own_views/own_view.h"

namespace ztview {

class ArchiveView : public OwnView {
public:
    ArchiveView() = default;
    ~ArchiveView() override;

    void SelectAll() override;
    void Copy() override;
    int Find(const std::string& text, bool matchCase) override;
    void ApplyFont(const LOGFONTA& font) override;

private:
    OpenOutcome Read(const std::string& path, int kind) override;
    void DrawContent(HDC dc, POINT at, double scale) override;
    bool MayScale() const override { return false; }
    std::optional<LRESULT> ViewMessage(UINT m, WPARAM wp, LPARAM lp) override;

    void Measure(const LOGFONTA& font);
    std::size_t LineAt(int y) const;
    void Select(std::size_t from, std::size_t to);
    void ShowLine(std::size_t line);

    ListingTable table_;
    int lineHeight_ = 16;
    int gap_ = 16;  // pixels between columns
    std::vector<int> columnLeft_;   // pixels from the content's left, per column, and its right end
    bool hasSelection_ = false;
    std::size_t anchor_ = 0, selFirst_ = 0, selLast_ = 0;
    bool tracking_ = false;
    std::string findText_;
    std::optional<std::size_t> foundAt_;
};

}  // namespace ztview
