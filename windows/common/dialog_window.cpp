#include "windows/common/dialog_window.h"

#include "platform/controls/control_window.h"

namespace windows {

HWND DialogWindow::CreateFrame(rt::DialogFrameShape shape) {
    shape.proc = &DialogWindow::Proc;
    HWND hwnd = rt::CreateDialogFrame(shape, this);
    SetHwnd(hwnd);
    return hwnd;
}

void DialogWindow::DrawFrame() {
    frame_.SetUp(Hwnd());
    frame_.Refresh();
}

LRESULT CALLBACK DialogWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogWindow* self = msg == WM_NCCREATE ? rt::AttachControlObject<DialogWindow>(hwnd, lParam)
                                            : rt::ControlObject<DialogWindow>(hwnd);
    if (!self || !self->Hwnd()) return DefWindowProcA(hwnd, msg, wParam, lParam);
    return self->HandleMessage(msg, wParam, lParam);
}

LRESULT DialogWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnMessage(msg, wParam, lParam, result)) return result;
    HWND hwnd = Hwnd();
    switch (msg) {
        case WM_PAINT: {
            if (!frame_.Border()) break;
            PAINTSTRUCT ps{};
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            frame_.Refresh();
            return 0;
        }
        case WM_CLOSE:
            Unload();
            return 0;
        case WM_DESTROY:
            NoteDestroyed();
            break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace windows
