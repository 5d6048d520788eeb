// The window procedure of a window that an object of T owns: the object comes
// as CreateWindowEx's parameter, is kept in the window's user data, learns its
// window at WM_NCCREATE and forgets it at WM_NCDESTROY; every other message
// goes to its handler. Name it inside T, where its private members are seen:
//     rt::InstanceWindowProc<HexView, &HexView::hwnd_, &HexView::HandleMessage>
#pragma once

#include <windows.h>

namespace rt {

template <typename T, HWND T::*Window, LRESULT (T::*Handle)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK InstanceWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_NCCREATE) {
        auto* created = static_cast<T*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        if (created) created->*Window = w;
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (!self) return DefWindowProcA(w, m, wp, lp);
    if (m == WM_NCDESTROY) {
        SetWindowLongPtrA(w, GWLP_USERDATA, 0);
        self->*Window = nullptr;
        return DefWindowProcA(w, m, wp, lp);
    }
    return (self->*Handle)(m, wp, lp);
}

}  // namespace rt
