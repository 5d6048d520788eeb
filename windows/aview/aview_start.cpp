// The viewer window's one-shot start (Timer2, 1 ms): once the window is
// shown, it lists the command-line file's directory and shows that file, or
// lists the last directory.
#include <windows.h>

#include "core/error_report.h"
#include "core/settings_file.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "platform/win_handles.h"
#include "platform/yield.h"
#include "windows/aview/aview.h"
#include "windows/aview/aview_ids.h"
#include "windows/maxform/full_screen.h"

namespace aview {

namespace {

// How often a start that waits for a full-screen view looks again.
constexpr UINT kStartWaitMs = 250;

std::string SystemDirectoryText() {
    char buffer[256] = {};
    GetSystemDirectoryA(buffer, 255);
    return buffer;
}

// "C:\dir\name" gives "C:\dir" and "name"; "C:name" gives "C:" and "name"; a
// drive's root directory gets its "\".
void SplitStartFile(const std::string& file, std::string& directory, std::string& name) {
    size_t slash = file.find_last_of('\\');
    if (slash != std::string::npos) {
        directory = file.substr(0, slash);
        name = file.substr(slash + 1);
    } else if (file.size() >= 2 && file[1] == ':') {
        directory = file.substr(0, 2);
        name = file.substr(2);
    } else {
        directory.clear();
        name = file;
    }
    if (directory.size() == 2 && directory[1] == ':') directory += '\\';
}

// The name of the first directory entry that matches the file (hidden and
// system files included), as the directory holds it; "" when none.
std::string NameOnDisk(const std::string& file) {
    WIN32_FIND_DATAA fd{};
    rt::ScopedFindHandle find(FindFirstFileA(file.c_str(), &fd));
    if (!find.Valid()) return "";
    return fd.cFileName;
}

}  // namespace

void AView::DeferredStart() {
    // A full-screen view is modal: this window starts once it has closed.
    if (maxform::FullScreenOpen()) {
        SetTimer(Hwnd(), kTimer2, kStartWaitMs, nullptr);
        return;
    }
    // The first layout has normally run when the window was shown.
    if (!IsWindowVisible(dir_.Handle())) Form_Resize();
    try {
        if (!startFile_.empty()) {
            ListStartFileDirectory();
        } else {
            ListLastDirectory();
        }
    } catch (const rt::RuntimeError& e) {
        if (e.Number() == rt::errDeviceUnavailable || e.Number() == rt::errPathNotFound) {
            FallBackToSystemDirectory();
            return;
        }
        core::FailUnexpected(e, "AView:Timer2");
    }
}

void AView::GoFullScreenAtStart() {
    if (!fullScreenStart_) return;
    fullScreenStart_ = false;
    ShowFullScreen();
    layoutReady_ = true;
}

void AView::ListStartFileDirectory() {
    drive_.SetDrive(startFile_);
    std::string directory, name;
    SplitStartFile(startFile_, directory, name);
    dir_.SetPath(directory);
    rt::DoEvents();
    SetCurrentDirectoryA(dir_.Path().c_str());
    EnableSelectionTimer(false);
    list_.Enumerate_Files();
    navigator_->frmDontSelect = false;
    int item = list_.View().FindItem(name);
    navigator_->DirChangeReady = true;
    drive_.SetDrive(dir_.Path());
    if (item < 0) {
        name = NameOnDisk(startFile_);
        item = name.empty() ? -1 : list_.View().FindItem(name);
        if (item < 0) {
            core::ReportError("No Match Found: " + name, "AView:Timer2");
            return;
        }
    }
    list_.View().EnsureVisible(item);
    list_.View().Select(item);
    picker_->PickItem(item, list_.View().ItemText(item));
    EnableSelectionTimer(true);
    GoFullScreenAtStart();
    if (list_.Hwnd()) SetFocus(list_.Hwnd());
}

void AView::ListLastDirectory() {
    navigator_->DirChangeReady = false;
    drive_.SetDrive(core::LastDirectory);
    navigator_->DirChangeReady = true;
    if (!rt::EqualsNoCase(rt::Trim(core::LastDirectory), dir_.Path()) &&
        !rt::EqualsNoCase(rt::ResolveDirectory(core::LastDirectory), dir_.Path())) {
        dir_.SetPath(core::LastDirectory);  // its change lists it
    } else {
        SetCurrentDirectoryA(dir_.Path().c_str());
        navigator_->Dir1_Change();
    }
    GoFullScreenAtStart();
    if (list_.Hwnd()) SetFocus(list_.Hwnd());
}

void AView::FallBackToSystemDirectory() {
    try {
        std::string system = SystemDirectoryText();
        navigator_->DirChangeReady = true;
        drive_.SetDrive(system);
        if (rt::EqualsNoCase(rt::ResolveDirectory(system), dir_.Path())) {
            SetCurrentDirectoryA(dir_.Path().c_str());
            navigator_->Dir1_Change();
        } else {
            dir_.SetPath(system);
        }
        if (list_.Hwnd()) SetFocus(list_.Hwnd());
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "AView:Timer2");
    }
}

}  // namespace aview
