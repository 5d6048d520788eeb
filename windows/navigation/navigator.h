// Moving through drives, directories and files in a viewer window: drive and
// directory changes list the directory and show its first file, a click shows
// a file, held keys wait for the follow timer, Next and Previous step, and a
// rebuild after a change selects the same file again. The viewer window owns
// one Navigator and routes the events of its lists and its 300 ms timer here.
#pragma once

#include <functional>
#include <string>

#include "platform/controls/dir_list.h"
#include "platform/controls/drive_list.h"
#include "windows/filelist/file_list.h"
#include "windows/picking/picker.h"

namespace navigation {

class Navigator {
public:
    // The picker reaches each row's file as the list does (FileList::Target).
    Navigator(rt::DriveList& drive, rt::DirList& dir, filelist::FileList& list, picking::Picker& picker)
        : drive_(drive), dir_(dir), list_(list), picker_(picker) {
        picker_.ItemTarget = [&list](int item, const std::string&) { return list.Target(item); };
    }

    void Drive1_Change();
    void Dir1_Change();
    void ListView1_Click();
    void ListView1_DblClick();
    void KeyDown() { picker_.KeyHeld = true; }
    // A key coming up, and the window losing the activation: a key that went
    // down here may come up in another window, so the window stops waiting for it.
    void KeyUp() { picker_.KeyHeld = false; }
    void Timer1_Timer();
    void pNext();
    void pPrevious();
    void pProcess_Change();
    void pSetfrmDontSelect() { frmDontSelect = false; }

    bool DirChangeReady = false;
    bool frmDontSelect = false;

    // The 300 ms follow timer of the window.
    std::function<void(bool on)> EnableSelectionTimer;
    // Opens a file with its associated program.
    std::function<void(const std::string& path)> Launch;
    // After a step: the full-screen window's control takes the file shown here.
    std::function<void()> ShowInFullScreen;

private:
    void PickRow(int row);
    void PutDriveBack();
    // Whether a row is another file than the one last picked: its text, or
    // (for rows whose names read alike) the path that reaches it, differs.
    bool IsNotThePickedFile(int row) const;
    void Timer(bool on) {
        if (EnableSelectionTimer) EnableSelectionTimer(on);
    }

    rt::DriveList& drive_;
    rt::DirList& dir_;
    filelist::FileList& list_;
    picking::Picker& picker_;
    bool puttingDriveBack_ = false;
};

}  // namespace navigation
