// The 3D ribbon, used as the line that marks where a dragged split will go:
// a thin pressed bar drawn above its siblings while it is shown.
#pragma once

#include <windows.h>

namespace rt {

class Ribbon3D {
public:
    Ribbon3D() = default;
    ~Ribbon3D();
    Ribbon3D(const Ribbon3D&) = delete;
    Ribbon3D& operator=(const Ribbon3D&) = delete;

    HWND Create(HWND parent, int id);
    HWND Handle() const { return hwnd_; }
    // Shows it above every sibling, or hides it.
    void SetVisible(bool visible);
    bool Visible() const;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
};

}  // namespace rt
