// The About window `About` ("About Tarvel"): the program's picture (a click
// plays the program's sound again), its name, version and how often it was
// started, inside the inset-and-raised frame, and "&Close". Shown modal;
// every opening makes a fresh window from its design and plays the sound.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/forms/win_controls.h"
#include "platform/win_handles.h"
#include "windows/common/dialog_window.h"

namespace about {

// Control ids.
constexpr int kImage1 = 100;
constexpr int kLabel4 = 101;  // "Times Launched: "
constexpr int kLabel3 = 102;  // "TARVEL 32"
constexpr int kLabel1 = 103;  // the version
constexpr int kCommand1 = 104;  // "&Close"

class About : public windows::DialogWindow {
public:
    About();

    // The program's sound (core::Hoot); tests listen in its place.
    std::function<void()> Sound;

    HWND Control(int id) const { return GetDlgItem(Hwnd(), id); }
    void Image1_Click();
    void Command1_Click();

protected:
    void Form_Load() override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void CreateControls(HWND hwnd);

    rt::WinControl image1_, label4_, label3_, label1_, command1_;
    rt::ScopedGdiObj<HFONT> titleFont_;
};

// "Times Launched: " and the starts so far, this one included ("#,##0").
std::string TimesLaunchedText(int32_t launchCount);

// Shows the About window modal over `owner` (nullptr: the active window)
// and returns when it closes.
void ShowAbout(HWND owner = nullptr);

}  // namespace about
