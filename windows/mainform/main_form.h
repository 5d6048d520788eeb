// The main window `MainForm`: the program's MDI frame, class
// "ThunderRTMDIForm", captioned "Tarvel 32", with its menu bar, status bar
// and 5000 ms memory timer. Its load places it, sets the menus' check marks,
// opens the first viewer window, removes the splash window and runs the
// program's message loop; files dropped on it arrive as WM_DROPFILES and each
// opens its own viewer window. Closing it closes every viewer window, saves
// its place and the last directory, and ends the program.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/win_form.h"
#include "windows/common/key_preview.h"
#include "windows/mainform/main_menu.h"
#include "windows/mainform/status_bar.h"

namespace mainform {

// The system directory, found at the main window's load (Quick View starts from it).
extern std::string SystemDirectory;

class MainForm : public rt::WinForm {
public:
    MainForm();
    ~MainForm() override;

    // Unloads the main window: the program ends.
    void pHariKari();
    void Assign_ListView_Constants();
    void Assign_Listview_Attributes();

    HWND MdiClient() const { return client_; }
    StatusBar& Status() { return status_; }
    const MenuBar& Menus() const { return menus_; }

    // Run from the load; also the program's loop when the load failed.
    static void RunMessageLoop();

    // Hands the splash window's unload to the load (start-up owns the splash window).
    std::function<void()> UnloadSplash;
    // Off, the load returns after opening the first viewer window instead of
    // running the message loop (tests drive the window from their own loop).
    bool RunLoopAtLoad = true;

    // The timer that refreshes the memory figures every 5000 ms, from the load on.
    static constexpr UINT_PTR kMemoryTimer = 1;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);
    void CreateFrame();
    void PlaceFromSettings();
    void SetCheckMarksFromSettings();
    void OnDropFiles(HDROP drop);
    void CloseEveryViewer();

    // The menus' commands (main_form_menus.cpp); each handler takes the
    // item's command identifier.
    void OnCommand(int id);
    void MenuFile_Click(int id);
    void MenuEdit_Click(int id);
    void MenuOps_Click(int id);
    void MenuWindows_Click(int id);
    void menuhelp_Click(int id);
    void ChangeColour(int32_t& colour, int16_t setting);
    void PrinterSetup();
    void ToggleFixedFont(int& step);
    void ToggleFileInfo();

    HWND client_ = nullptr;
    MenuBar menus_;
    StatusBar status_;
    bool dropsAccepted_ = false;
    int loadStep_ = 0;
    int showCommand_ = SW_SHOWNORMAL;
    windows::KeyPreview keyPreview_;
};

}  // namespace mainform
