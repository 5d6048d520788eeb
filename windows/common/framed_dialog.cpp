#include "windows/common/framed_dialog.h"

#include "platform/controls/control_window.h"

namespace windows {

HWND FramedDialog::CreateFrame(rt::DialogFrameSpec spec) {
    spec.proc = &FramedDialog::Proc;
    HWND hwnd = rt::CreateDialogFrame(spec, this);
    SetHwnd(hwnd);
    return hwnd;
}

void FramedDialog::DrawFrame() {
    frame_.SetUp(Hwnd());
    frame_.Refresh();
}

LRESULT CALLBACK FramedDialog::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    FramedDialog* self = msg == WM_NCCREATE ? rt::AttachControlObject<FramedDialog>(hwnd, lParam)
                                            : rt::ControlObject<FramedDialog>(hwnd);
    if (!self || !self->Hwnd()) return DefWindowProcA(hwnd, msg, wParam, lParam);
    return self->HandleMessage(msg, wParam, lParam);
}

LRESULT FramedDialog::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnMessage(msg, wParam, lParam, result)) return result;
    HWND hwnd = Hwnd();
    switch (msg) {
        case WM_PAINT: {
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
