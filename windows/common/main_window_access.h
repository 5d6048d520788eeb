// What every window may do to the main window: write the status text (it
// repaints at once), the two directory panes of the status bar, and hide
// the delete menu entry. The main window puts its handlers here at its load;
// until then the calls do nothing.
#pragma once

#include <functional>
#include <string>

namespace windows {

struct MainWindowAccess {
    std::function<void(const std::string&)> SetStatusText;
    std::function<void(const std::string& files, const std::string& bytes)> SetCountPanes;
    std::function<void()> HideDeleteMenuItem;
    std::function<void()> Cascade;
    std::function<void*()> MdiClient;  // the HWND of the MDI client
    std::function<void()> HariKari;    // unloads the main window: the program ends
};

MainWindowAccess& MainWindow();

// Sent to a viewer window before one of its controls gets a key (the window's
// key preview, windows/common/key_preview.h): wParam 1 for a key going down or
// a key press, 0 for a key coming up; 0 also when the program loses the
// activation, as the keys then come up elsewhere.
constexpr unsigned kPreviewKeyMessage = 0x8000 + 1;  // WM_APP + 1

void SetStatusText(const std::string& text);
void SetCountPanes(const std::string& files, const std::string& bytes);

}  // namespace windows
