// The control's view of Windows and enhanced metafiles (kind 17, class
// "ZTVWMF32"): the records checked (metafile_records.h), then played by GDI,
// scaled to the picture's own size (placeable header, EMF frame) or, for a
// plain WMF that gives none, to its window extent; fitted to the pane when
// larger. The information line names the format, the size and the records.
#pragma once

#include "control/own_views/own_view.h"

namespace ztview {

class MetafileView : public OwnView {
public:
    MetafileView() = default;
    ~MetafileView() override;

private:
    OpenOutcome Read(const std::string& path, int kind) override;
    void DrawContent(HDC dc, POINT at, double scale) override;

    HENHMETAFILE picture_ = nullptr;
};

}  // namespace ztview
