// The options dialog `TarvelOptions` ("Tarvel 32 Options"): on two tab pages
// the file list's visible columns and the attributes of the files it lists,
// as ten check boxes over the two registry texts; "&OK" writes what changed
// and says that the program must be started again, "&Cancel" writes
// nothing. The main window reads both texts only at its load.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/checkbox/check_box.h"
#include "platform/controls/tab_strip.h"
#include "windows/common/dialog_window.h"

namespace options {

// Control ids.
constexpr int kTabStrip1 = 100;
constexpr int kPicture1 = 110;  // Picture1(0), Picture1(1)
constexpr int kCheck1 = 120;    // Check1(0) to Check1(9)
constexpr int kCommand1 = 140;  // Command1(0) "&OK", Command1(1) "&Cancel"

constexpr const char* kRestartMessage = "You must restart before the changes take effect.";

class TarvelOptions : public windows::DialogWindow {
public:
    TarvelOptions() : windows::DialogWindow("TarvelOptions") {}

    // The picture tiled over the dialog's background (none: the dialog's own colour).
    std::function<HBITMAP()> BackgroundTile;

    rt::CheckBox& Check1(int index) { return check1_[index]; }
    rt::TabStrip& TabStrip1() { return tabStrip1_; }
    HWND Picture1(int index) const { return pages_[index]; }
    HWND Command1(int index) const { return GetDlgItem(Hwnd(), kCommand1 + index); }

    void Form_Resize();
    void TabStrip1_Click();
    void Command1_Click(int index);

protected:
    void Form_Load() override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void CreatePages(HWND hwnd);
    void Ok();

    rt::TabStrip tabStrip1_;
    HWND pages_[2] = {nullptr, nullptr};
    rt::CheckBox check1_[10];
};

// Shows the options dialog modal over `owner` (nullptr: the active window)
// and returns when it closes.
void ShowTarvelOptions(HWND owner = nullptr);

}  // namespace options
