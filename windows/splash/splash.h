// The splash window `Splash`: a captionless picture centred on the screen
// while the program starts. Start-up shows it; the main window's load
// unloads it once the first viewer window is shown.
#pragma once

#include "platform/forms/win_form.h"

namespace splash {

class Splash : public rt::WinForm {
public:
    Splash() : rt::WinForm("Splash") {}

protected:
    void Form_Load() override;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
};

// The program's picture (the splash picture) painted into the rectangle;
// the About window shows it too.
void PaintProgramPicture(HDC dc, const RECT& r);

// Shows the splash window modeless and paints it at once.
void ShowSplash();
// Unloads it and releases its object.
void UnloadSplash();

}  // namespace splash
