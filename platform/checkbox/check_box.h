// A check box as the run time gave it: Value 0 or 1, and Click raised both
// when the user clicks it and when code sets Value to something new. The
// program's guards (such as AllowAttributeChange) rely on the second case.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/controls/control_window.h"

namespace rt {

class CheckBox : public ReflectTarget {
public:
    CheckBox() = default;
    ~CheckBox() override;
    CheckBox(const CheckBox&) = delete;
    CheckBox& operator=(const CheckBox&) = delete;

    HWND Create(HWND parent, int id, const std::string& caption, bool visible = true);
    HWND Handle() const { return hwnd_; }

    int Value() const { return value_; }
    // Raises Click when the value changes, as the run time did.
    void SetValue(int value);

    std::function<void()> Click;

    bool OnReflect(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HWND hwnd_ = nullptr;
    int value_ = 0;
};

}  // namespace rt
