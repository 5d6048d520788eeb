// The members of a viewer control that printing uses.
#pragma once

namespace core {

class PrintableView {
public:
    virtual ~PrintableView() = default;
    // 1 selects the whole view.
    virtual void SetSelectAll(int value) = 0;
    // 1 puts the view's selected text on the clipboard (nothing when it has none).
    virtual void SetCopySelected(int value) = 0;
    // 1 makes the control print the file it shows on the default printer.
    virtual void SetAction(long action) = 0;
};

}  // namespace core
