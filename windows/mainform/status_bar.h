// The main window's status bar `Picture2`: the pointing-finger picture
// `Image3`, the status text `StatusBar` and the six panes `Label1(0..5)`,
// at their design places. Each is a control of the main window (by its
// design name), so that any window can write it; the status text repaints
// at once when it changes. Moving over a part shows its hint; a click on a
// pane refreshes the memory figures, a click on the finger greets the user.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/win_controls.h"

namespace mainform {

class StatusLabel : public rt::WinControl {
public:
    using rt::WinControl::WinControl;
    void SetCaption(const std::string& text) override;
    // Run after each caption change (the bar fits its panes to their figures).
    std::function<void()> Changed;
};

class StatusBar {
public:
    void Create(HWND frame, rt::Form& owner);
    HWND Handle() const { return area_; }
    // The bar's height in pixels; it lies along the frame's bottom edge.
    int HeightPixels() const;
    void PlaceAtBottom(const RECT& frameClient);
    void SetStatusText(const std::string& text) { status_.SetCaption(text); }
    void SetPane(int index, const std::string& text) { panes_[static_cast<size_t>(index)].SetCaption(text); }
    // Writes the system's memory figures into Label1(0) to Label1(3).
    void TestResources();
    std::string StatusText() const;
    // A pane's window (index 0 to 5), for its place on the bar.
    HWND PaneWindow(int index) const { return panes_[static_cast<size_t>(index)].Hwnd(); }

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);
    void SetHint(HWND over);
    // Every pane at least its design width and wide enough for its figure,
    // left to right from the first pane's design place.
    void FitPanes();
    void DrawFinger(const DRAWITEMSTRUCT& item);

    HWND area_ = nullptr;
    rt::WinControl picture2_{rt::ControlKind::PictureBox, "Picture2"};
    rt::WinControl image3_{rt::ControlKind::Image, "Image3"};
    StatusLabel status_{rt::ControlKind::Label, "StatusBar"};
    std::array<StatusLabel, 6> panes_{StatusLabel{rt::ControlKind::Label, "Label1(0)"},
                                      StatusLabel{rt::ControlKind::Label, "Label1(1)"},
                                      StatusLabel{rt::ControlKind::Label, "Label1(2)"},
                                      StatusLabel{rt::ControlKind::Label, "Label1(3)"},
                                      StatusLabel{rt::ControlKind::Label, "Label1(4)"},
                                      StatusLabel{rt::ControlKind::Label, "Label1(5)"}};
    std::string lastHint_;
};

}  // namespace mainform
