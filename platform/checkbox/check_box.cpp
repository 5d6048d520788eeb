#include "platform/checkbox/check_box.h"

namespace rt {

CheckBox::~CheckBox() {
    if (hwnd_) DetachReflectTarget(hwnd_);
}

HWND CheckBox::Create(HWND parent, int id, const std::string& caption, bool visible) {
    hwnd_ = CreateWindowExA(0, "BUTTON", caption.c_str(),
                            WS_CHILD | WS_TABSTOP | BS_CHECKBOX | (visible ? WS_VISIBLE : 0), 0, 0, 80, 17, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (hwnd_) {
        SendMessageA(hwnd_, WM_SETFONT, SendMessageA(parent, WM_GETFONT, 0, 0), FALSE);
        AttachReflectTarget(hwnd_, this);
    }
    return hwnd_;
}

void CheckBox::SetValue(int value) {
    value = value ? 1 : 0;
    if (value == value_) return;
    value_ = value;
    if (hwnd_) SendMessageA(hwnd_, BM_SETCHECK, value_ ? BST_CHECKED : BST_UNCHECKED, 0);
    if (Click) Click();
}

bool CheckBox::OnReflect(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
    result = 0;
    SetValue(value_ ? 0 : 1);
    return true;
}

}  // namespace rt
