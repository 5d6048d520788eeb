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
};

MainWindowAccess& MainWindow();

void SetStatusText(const std::string& text);
void SetCountPanes(const std::string& files, const std::string& bytes);

}  // namespace windows
