// What every stand-in control shares: one window class per C++ class with
// `this` kept in the window, notifications reflected back from the parent to
// the control that sent them, and placement in twips rounded to whole pixels.
#pragma once

#include <windows.h>

namespace rt {

// Registers a class once per process (a class already registered counts as done).
void RegisterControlClass(const char* className, WNDPROC proc, HBRUSH background, UINT style = 0,
                          HCURSOR cursor = nullptr);

// A control's C++ object as the window keeps it (GWLP_USERDATA).
template <typename T>
T* ControlObject(HWND hwnd) {
    return reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}
// At WM_NCCREATE: keeps lpCreateParams as the window's object and returns it.
template <typename T>
T* AttachControlObject(HWND hwnd, LPARAM lParam) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* self = static_cast<T*>(cs->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    return self;
}

// A control that answers the notifications its parent receives from it
// (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR...), as the run time's
// controls raised their own events.
class ReflectTarget {
public:
    virtual ~ReflectTarget() = default;
    virtual bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
};
void AttachReflectTarget(HWND child, ReflectTarget* target);
void DetachReflectTarget(HWND child);
// Parents call this first for every message; true when a child's control took it.
bool ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Containers (panels) pass their children's notifications on to their own parent.
bool ForwardNotificationToParent(HWND container, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Twips to pixels rounded to the nearest pixel, as the run time placed controls.
int TwipsToPixelsRoundX(long twips);
int TwipsToPixelsRoundY(long twips);

// Moves and sizes a child in twips of its parent's client area; negative sizes become 0.
void MoveInTwips(HWND child, long left, long top, long width, long height);
// A child's place in twips of its parent's client area, as read back.
struct TwipsRect {
    long Left = 0, Top = 0, Width = 0, Height = 0;
};
TwipsRect PlaceInTwips(HWND child);

}  // namespace rt
