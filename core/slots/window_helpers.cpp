#include "core/slots/window_helpers.h"

#include <mmsystem.h>

#include "core/main_window.h"
#include "core/program_globals.h"
#include "core/slots/memory_figures.h"
#include "platform/app.h"
#include "platform/forms/win_form.h"

namespace core {

namespace {

void CenterInside(rt::Form& window, long outerWidth, long outerHeight) {
    long left = (outerWidth - window.Width()) / 2;
    long top = (outerHeight - window.Height()) / 2;
    window.Move(left, top);
}

}  // namespace

void CenterForm(rt::Form& window) { CenterInside(window, rt::ScreenWidth(), rt::ScreenHeight()); }

void CenterOnMainForm(rt::Form& window) {
    rt::Form* main = MainWindow();
    if (main && main->IsLoaded()) CenterInside(window, main->Width(), main->Height());
}

void TileBackground(HWND target, HDC dc, HBITMAP tile) {
    BITMAP bm{};
    if (!tile || !dc || GetObjectA(tile, sizeof bm, &bm) == 0) return;
    const int w = bm.bmWidth, h = bm.bmHeight;
    if (w <= 0 || h <= 0) return;
    HDC source = CreateCompatibleDC(dc);
    if (!source) return;
    HGDIOBJ old = SelectObject(source, tile);
    RECT client{};
    GetClientRect(target, &client);
    for (int y = 0; y <= client.bottom; y += h) {
        GetClientRect(target, &client);
        for (int x = 0; x <= client.right; x += w) BitBlt(dc, x, y, w, h, source, 0, 0, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
}

std::array<std::string, 4> CurrentMemoryFigureTexts() {
    MEMORYSTATUSEX ms{};
    ms.dwLength = sizeof ms;
    MemoryStatus status;
    if (GlobalMemoryStatusEx(&ms)) {
        status.LoadPercent = ms.dwMemoryLoad;
        status.AvailablePhysical = ms.ullAvailPhys;
        status.AvailablePageFile = ms.ullAvailPageFile;
        status.AvailableVirtual = ms.ullAvailVirtual;
    }
    return MemoryFigureTexts(status);
}

void Hoot() {
    std::string path = JoinPath(rt::App::Path(), "Owl.wav");
    sndPlaySoundA(path.c_str(), SND_ASYNC | SND_NODEFAULT);
}

}  // namespace core
