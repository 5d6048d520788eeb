// The Force Format dialog `ChooseFormat`: the rows of ForceFormats in a list;
// "&Try Selection" forces the selected row's kind on the active viewer window
// and "&Allow Program to Choose" goes back to automatic detection, both
// leaving the dialog open for the next try; "&Close" unloads it. While it is
// loaded, the viewer windows' load errors are silent.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/forms/win_form.h"

namespace chooseformat {

class ChooseFormat : public rt::WinForm {
public:
    ChooseFormat() : rt::WinForm("ChooseFormat", "ChooseFormat") {}
    ~ChooseFormat() override;

    // What the buttons do to the active viewer window.
    std::function<void(int row)> Force;
    std::function<void()> AllowProgramToChoose;
    // The picture tiled over the dialog's background (none: the dialog's own colour).
    std::function<HBITMAP()> BackgroundTile;

    HWND List1() const;
    HWND Command1(int index) const;

protected:
    void Form_Load() override;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);
    void Command1_Click(int index);
    void Form_Paint(HDC dc);

    HFONT labelFont_ = nullptr;
};

// Shows the dialog modal over the owner.
void ShowChooseFormat(HWND owner, std::function<void(int row)> force, std::function<void()> allowProgramToChoose);

}  // namespace chooseformat
