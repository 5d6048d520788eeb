// The question window `YesNoAll` ("Multiple File Delete"): a picture, the
// question in `Label1` and the buttons "&Yes", "Yes to &All", "&No" and
// "&Cancel". A button sets core::YesNoAllAnswer to its index and unloads the
// window; closing it any other way leaves the answer as the caller set it.
// Each showing loads the window afresh, so it starts from its design
// caption and texts.
#pragma once

#include <windows.h>

#include <string>

#include "platform/forms/win_form.h"
#include "windows/fileops/question_window.h"

namespace yesnoall {

enum ControlId : int {
    IDC_IMAGE1 = 100,
    IDC_LABEL1 = 101,
    IDC_COMMAND1_0 = 110,  // Command1(0) .. Command1(3)
};

inline constexpr const char* kDesignCaption = "Multiple File Delete";

class YesNoAll : public rt::WinForm {
public:
    YesNoAll() : rt::WinForm("YesNoAll") {}

    void SetCaption(const std::string& caption);
    void SetLabel1(const std::string& text);
    HWND Command1(int index) const;
    // The button's click: the answer is its index, then the window unloads.
    void Command1_Click(int index);

protected:
    void Form_Load() override;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM);
};

// The question as the delete and move-and-copy procedures ask it: a fresh
// YesNoAll with the label (and the caption, when one is given), shown modally.
fileops::QuestionWindow& Question();

}  // namespace yesnoall
