// The move-and-copy dialog `MoveCopy` ("Move & Copy Files"): the method
// (Copy or Move), the target directory chosen with its own drive and
// directory lists, the files already there, and the names of the active
// viewer window's selected files. "&Process COPY" / "&Process MOVE" runs
// ProcessMoveCopy (windows/fileops/move_copy.h) on the viewer's selection
// and refreshes the viewer; either button then closes the dialog.
#pragma once

#include <windows.h>

#include <string>

#include "platform/controls/dir_list.h"
#include "platform/controls/drive_list.h"
#include "platform/controls/file_list_box.h"
#include "platform/controls/panel3d.h"
#include "platform/forms/win_form.h"
#include "windows/fileops/move_copy.h"

namespace aview {
class AView;
}

namespace movecopy {

enum ControlId : int {
    IDC_FRAME1 = 100,
    IDC_OPTION1_0 = 101,  // Option1(0) "Copy Files", Option1(1) "Move Files"
    IDC_SSPANEL1_0 = 110,  // SSPanel1(0) .. SSPanel1(2)
    IDC_DRIVE1 = 120,
    IDC_DIR1 = 121,
    IDC_FILE1 = 122,
    IDC_LIST1 = 123,
    IDC_IMAGE1 = 124,
    IDC_COMMAND1_0 = 130,  // Command1(0) process, Command1(1) "&Cancel"
};

inline constexpr const char* kCaption = "Move & Copy Files";

class MoveCopy : public rt::WinForm {
public:
    MoveCopy() : rt::WinForm("MoveCopy") {}

    rt::DriveList& Drive1() { return drive_; }
    rt::DirList& Dir1() { return dir_; }
    rt::FileListBox& File1() { return file_; }
    HWND Control(int id) const { return Hwnd() ? GetDlgItem(Hwnd(), id) : nullptr; }
    fileops::Method Method() const { return method_; }

    void Option1_Click(int index);
    void Command1_Click(int index);
    void Drive1_Change();
    void Dir1_Change();
    // Copies or moves the active viewer window's selected files into Dir1's directory.
    void ProcessMoveCopy();

protected:
    void Form_Load() override;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM);
    void CreateControls();
    void RefreshViewers(aview::AView& viewer, const std::string& target);

    rt::DriveList drive_;
    rt::DirList dir_;
    rt::FileListBox file_;
    rt::Panel3D panels_[3];
    fileops::Method method_ = fileops::Method::Copy;
};

// The File menu's "Move or Copy File(s)...": the dialog shown modal over the
// active viewer window; with no viewer window open, a message says why and
// nothing else happens.
void ShowMoveCopy();
inline constexpr const char* kNoViewerText =
    "There is no file viewer open.  Open one and select the files to move or copy first.";

}  // namespace movecopy
