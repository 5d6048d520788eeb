#include "windows/common/dialog_border.h"

#include <cmath>

#include "platform/twips.h"

namespace windows {

void DialogBorder::SetUp(HWND window) {
    canvas_ = std::make_unique<rt::WindowCanvas>(window);
    border_ = std::make_unique<core::CBorder3D>(rt::TwipsPerPixelX(), rt::TwipsPerPixelY());
    core::CBorder3D& b = *border_;
    b.SetCanvas(canvas_.get());
    b.SetStyle3D(8);
    b.SetBevelInner(core::BevelRaised);
    b.SetBevelOuter(core::BevelInset);
    b.SetBorderWidth(0);
    b.SetBevelWidth(2);
    b.SetLeft(0);
    b.SetTop(static_cast<int32_t>(std::lround(2.0 * rt::TwipsPerPixelY())));
    b.SetWidth(static_cast<int32_t>(canvas_->ScaleWidth()));
    b.SetHeight(static_cast<int32_t>(canvas_->ScaleHeight() - b.Top()));
}

void DialogBorder::Refresh() {
    if (border_) border_->Refresh();
}

}  // namespace windows
