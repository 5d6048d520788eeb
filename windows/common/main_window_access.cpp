#include "windows/common/main_window_access.h"

namespace windows {

MainWindowAccess& MainWindow() {
    static MainWindowAccess access;
    return access;
}

void SetStatusText(const std::string& text) {
    if (MainWindow().SetStatusText) MainWindow().SetStatusText(text);
}

void SetCountPanes(const std::string& files, const std::string& bytes) {
    if (MainWindow().SetCountPanes) MainWindow().SetCountPanes(files, bytes);
}

}  // namespace windows
