#include "windows/aview/aview_layout.h"

#include <cmath>

namespace aview {

namespace {
long NotBelowZero(long v) { return v < 0 ? 0 : v; }
}  // namespace

void LayoutPanes(PaneState& s) {
    const long W = s.ClientWidth, H = s.ClientHeight;
    s.ViewTop = s.FileInfoOn ? s.FileInfoHeight : 0;
    if (H > s.ViewTop) s.ViewHeight = H - s.ViewTop;
    long listHeight = s.ViewTop + s.ViewHeight - s.ListTop;
    if (listHeight > 0) s.ListHeight = listHeight;
    s.ViewLeft = s.SplitLeft + s.SplitWidth + kPaneGap;
    if (s.SplitLeft + s.SplitWidth + kPaneGap > W) {
        // Narrowed past the split: the split goes to 85% of the width.
        s.SplitLeft = static_cast<long>(std::lround(0.85 * static_cast<double>(W)));
        s.LeftPaneWidth = NotBelowZero(s.SplitLeft - kPaneGap);
        s.ViewLeft = s.SplitLeft + s.SplitWidth + kPaneGap;
    }
    s.ViewWidth = NotBelowZero(W - (s.SplitLeft + s.SplitWidth + kPaneGap));
}

long DragLinePosition(long p, long clientWidth, long minPane) {
    if (p < minPane) return minPane;
    if (p > clientWidth - minPane) return clientWidth - minPane;
    return p;
}

void DropSplit(PaneState& s, long dragLineLeft) {
    s.SplitLeft = dragLineLeft;
    s.LeftPaneWidth = NotBelowZero(s.SplitLeft - kPaneGap);
    long right = dragLineLeft + s.SplitWidth + kPaneGap;
    if (right > s.ClientWidth) right -= 30;
    s.ViewLeft = right;
    s.ViewWidth = NotBelowZero(s.ClientWidth - right);
}

}  // namespace aview
