// The viewer window's pane layout and split-bar drag, in twips of its client
// area: the left pane (drive, directory and file lists), the split bar, and
// the right pane (information panel above the view). Widths that would come
// out below zero are applied as zero.
#pragma once

namespace aview {

constexpr long kPaneGap = 60;

struct PaneState {
    long ClientWidth = 0, ClientHeight = 0;
    bool FileInfoOn = true;
    long FileInfoHeight = 1245;
    long SplitLeft = 2100, SplitWidth = 90;
    long ListTop = 2490, ListHeight = 2565;
    long LeftPaneWidth = 2055;  // Drive1, Dir1 and ListView1
    long ViewLeft = 2250, ViewTop = 1290, ViewWidth = 2805, ViewHeight = 2775;
};

// One pass of the layout (the Resize event and pResize).
void LayoutPanes(PaneState& s);

// Where the drag line goes for a mouse position p (twips of the client area):
// at least minPane from either side.
long DragLinePosition(long p, long clientWidth, long minPane);

// Drops the split at the drag line: the split bar moves there, the left pane
// takes its width, the right pane starts after the bar and its gap.
void DropSplit(PaneState& s, long dragLineLeft);

}  // namespace aview
