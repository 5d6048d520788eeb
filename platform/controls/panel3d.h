// The 3D panel: a raised or inset bevelled area that holds other controls,
// shows an optional caption and raises mouse events with their place in
// twips, as the run time's panel did. Its children's notifications go on
// to the panel's own parent, which owns the controls.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace rt {

class Panel3D {
public:
    enum Bevel { BevelNone = 0, BevelInset = 1, BevelRaised = 2 };
    enum Align { AlignCenter, AlignLeftTop };
    // Mouse events: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl; x and y in twips of the panel.
    using MouseHandler = std::function<void(int button, int shift, long x, long y)>;

    Panel3D() = default;
    ~Panel3D();
    Panel3D(const Panel3D&) = delete;
    Panel3D& operator=(const Panel3D&) = delete;

    HWND Create(HWND parent, int id, bool visible = true);
    HWND Handle() const { return hwnd_; }

    void SetBevels(Bevel outer, Bevel inner, int bevelWidth);
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    void SetAlignment(Align align);
    void SetBackColor(COLORREF colour);
    COLORREF BackColor() const { return back_; }
    void SetCursorShape(LPCSTR cursor) { cursor_ = cursor; }

    MouseHandler MouseDown, MouseMove, MouseUp;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);
    void Paint(HDC dc, const RECT& client);
    void RaiseMouse(const MouseHandler& handler, WPARAM wParam, LPARAM lParam, int button);

    HWND hwnd_ = nullptr;
    Bevel outer_ = BevelRaised, inner_ = BevelNone;
    int bevelWidth_ = 1;
    std::string caption_;
    Align align_ = AlignCenter;
    COLORREF back_ = GetSysColor(COLOR_BTNFACE);
    LPCSTR cursor_ = IDC_ARROW;
    int pressedButton_ = 0;
};

// Draws one bevel ring (inset or raised) of the given width inside r and shrinks r by it.
void DrawBevel(HDC dc, RECT& r, Panel3D::Bevel bevel, int width);

}  // namespace rt
