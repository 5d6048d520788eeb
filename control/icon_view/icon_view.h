// The control's view of icons and cursors (kind 4, class "ZTVICON32"): every
// image of the file side by side at its size, its width and height under it,
// and on the information line the count of images, each one's size and depth
// (and a cursor's hot spot). The directory is read by icon_directory.h; the
// images are made by the system from their bytes.
#pragma once

#include <string>
#include <vector>

#include "control/own_views/own_view.h"

namespace ztview {

class IconView : public OwnView {
public:
    IconView() = default;
    ~IconView() override;

    // Where each image lies in the content at its size, for the layout's users.
    static constexpr int kMargin = 8;
    static constexpr int kGap = 16;

private:
    struct Shown {
        HICON icon = nullptr;
        int width = 0, height = 0;
        std::string label;
    };
    OpenOutcome Read(const std::string& path, int kind) override;
    void DrawContent(HDC dc, POINT at, double scale) override;
    void Clear();

    std::vector<Shown> shown_;
    int labelHeight_ = 0;
};

}  // namespace ztview
