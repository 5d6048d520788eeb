// The font selector `FontForm` ("Tarvel Font Selector"): three buttons that
// name the program's fixed, printer and viewer fonts, each opening the font
// dialog for its font, and "&Close". Shown modal; every opening makes a
// fresh window from its design.
#pragma once

#include <windows.h>

#include <string>

#include "windows/common/dialog_window.h"

namespace fontform {

// Ids of Command1(0) to Command1(3).
constexpr int kCommand1 = 100;
constexpr int kCloseButton = kCommand1 + 3;

class FontForm : public windows::DialogWindow {
public:
    FontForm() : windows::DialogWindow("FontForm") {}

    // The captions of the three font buttons for the current font names.
    static std::string ButtonCaption(int index);
    HWND Button(int index) const { return GetDlgItem(Hwnd(), kCommand1 + index); }

    void Command1_Click(int index);

protected:
    void Form_Load() override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void SetFontCaptions();
};

// Shows the font selector modal over `owner` (nullptr: the active window)
// and returns when it closes.
void ShowFontForm(HWND owner = nullptr);

}  // namespace fontform
