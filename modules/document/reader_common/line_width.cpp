/*
 * Adds up a line's width from per-character widths and fixed tab stops.
 */
#include "modules/document/reader_common/line_width.h"

namespace doc {

void LineWidth::Init(const std::array<std::int32_t, 256>& widths, int widthOfN) {
    widths_ = widths;
    for (int i = 0; i < kTabStops; ++i) tabs_[i] = 8 * widthOfN * i;
    running_ = 0;
}

int LineWidth::AddChar(int character) {
    const int code = character & 0xFF;
    if (code == 9) {
        // With N 10 wide the stops are 0, 80, 160 and so on: a tab at 75 goes to 80, at 80 to 160.
        for (int stop : tabs_) {
            if (stop > running_) {
                running_ = stop;
                break;
            }
        }
    } else {
        running_ += widths_[code];
    }
    return running_;
}

}  // namespace doc
