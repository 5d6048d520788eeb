/*
 * Keeps a viewer's drive, directory and file lists in step with the file held in picker_. A
 * directory change sets the process's current directory, lists the files and picks the first row,
 * while clicks, the timer and pNext or pPrevious pick other rows through PickRow. pProcess_Change
 * lists the same directory again and restores the row, with frmDontSelect set so that Dir1_Change
 * leaves the selection to it.
 */
#include "windows/navigation/navigator.h"

#include <windows.h>

#include "core/error_report.h"
#include "core/program_globals.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "platform/yield.h"

namespace navigation {

namespace {
std::string UnforeseenText(const char* lead, const rt::RuntimeError& e) {
    return std::string(lead) + std::to_string(e.Number()) + " is:\n\n\"" + e.what() + "\"\n\n";
}
}  // namespace

void Navigator::PickRow(int row) { picker_.PickItem(row, list_.View().ItemText(row)); }

// Both text and path are compared, because two rows may show the same text for different files.
bool Navigator::IsNotThePickedFile(int row) const {
    if (list_.View().ItemText(row) != picker_.CurrentItemText) return true;
    return rt::TrimEnd(list_.Target(row).path) != picker_.CurrentFileName;
}

void Navigator::Drive1_Change() {
    // Putting the drive back can raise this change again; the flag stops that from starting a
    // second round.
    if (puttingDriveBack_) return;
    try {
        dir_.SetPath(drive_.Drive());
    } catch (const rt::RuntimeError& e) {
        // Done before the message box, so the list already shows the right drive while the box is
        // open.
        PutDriveBack();
        std::string text = e.Number() == rt::errDeviceUnavailable
                               ? std::string("There is no diskette in the drive.")
                               : UnforeseenText("An unforseen Error Has Occurred. The Error Number is : ", e);
        rt::MsgBox(text, rt::vbExclamation, "Error Occured in Drive Change Routines");
    }
}

// The drive list shows the drive of the directory that is listed again.
void Navigator::PutDriveBack() {
    puttingDriveBack_ = true;
    try {
        drive_.SetDrive(dir_.Path());
    } catch (const rt::RuntimeError&) {
        // The listed directory's drive has gone too: the list keeps the choice.
    }
    puttingDriveBack_ = false;
}

void Navigator::Dir1_Change() {
    if (!DirChangeReady) return;
    // Each step that fails is told and the change goes on with the next one.
    auto step = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const rt::RuntimeError& e) {
            rt::MsgBox(UnforeseenText("An unforseen Error Has Occurred changing directories. The Error Number is : ", e),
                       rt::vbExclamation, "Error Occured in Directory Change Routines");
        }
    };
    step([&] { SetCurrentDirectoryA(dir_.Path().c_str()); });
    // The timer is stopped while the list is rebuilt and messages run, so it cannot pick a row
    // halfway. The last step starts it again even if an earlier one failed.
    step([&] { Timer(false); });
    step([&] { list_.Enumerate_Files(); });
    step([&] { rt::DoEvents(); });
    step([&] {
        if (list_.View().Count() == 0) {
            // Nothing here to act on: no file of the previous directory stays current.
            picker_.CurrentFileName.clear();
            picker_.CurrentItemText.clear();
        } else if (!frmDontSelect) {
            list_.View().ClearSelection();
            list_.View().Select(0);
            PickRow(0);
        }
    });
    step([&] { Timer(true); });
}

void Navigator::ListView1_Click() {
    // A click shows the clicked file even when a key went down and never came up here.
    picker_.KeyHeld = false;
    int row = list_.View().SelectedItem();
    if (row >= 0) PickRow(row);
}

void Navigator::ListView1_DblClick() {
    if (Launch) Launch(rt::TrimEnd(picker_.CurrentFileName));
}

// Follows selections made without a click. While a key is held the pick waits, and the first tick
// after its release makes it.
void Navigator::Timer1_Timer() {
    try {
        int row = list_.View().SelectedItem();
        if (row < 0) return;  // no selected item: nothing to follow
        if (IsNotThePickedFile(row) && !picker_.KeyHeld) PickRow(row);
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "AView:Timer1");
    }
}

void Navigator::pNext() {
    try {
        rt::ListView& view = list_.View();
        // The last row is left out because it has no successor: with 3 rows, i takes 0 and 1. An
        // empty list gives a limit of -1 and no pass.
        for (int i = 0; i < view.Count() - 1; ++i) {
            if (view.IsSelected(i)) {
                view.Deselect(i);
                view.Select(i + 1);
                PickRow(i + 1);
                // Without this break the loop would find the row just selected and push the
                // selection on to the end.
                break;
            }
        }
        if (ShowInFullScreen) ShowInFullScreen();
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "AView:pNext_Error");
    }
}

void Navigator::pPrevious() {
    try {
        rt::ListView& view = list_.View();
        // Scans upwards, so of several selected rows the lowest moves, whereas pNext moves the
        // topmost. Row 0 has nowhere to go.
        for (int i = view.Count() - 1; i >= 1; --i) {
            if (view.IsSelected(i)) {
                view.Deselect(i);
                view.Select(i - 1);
                PickRow(i - 1);
                break;
            }
        }
        if (ShowInFullScreen) ShowInFullScreen();
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "AView:pPrevious_error");
    }
}

void Navigator::pProcess_Change() {
    try {
        int selected = list_.View().SelectedItem();
        // Caught by this method's own handler below, which reports it.
        if (selected < 0) rt::Raise(rt::errObjectNotSet);
        // Text and path are copied now because Dir1_Change rebuilds the list and row numbers may
        // shift.
        const std::string kept = list_.View().ItemText(selected);
        const std::string keptPath = list_.Target(selected).path;
        frmDontSelect = true;
        Dir1_Change();
        frmDontSelect = false;
        // Finds the first row with the kept text. The loop looks from there for the same path; if
        // none matches, this first row stands, and at -1 the loop does not run.
        int row = list_.View().FindItem(kept);
        // Names that the code page cannot spell may read alike: the one reached by the same path wins.
        for (int i = row; i >= 0 && i < list_.View().Count(); ++i) {
            if (lstrcmpiA(list_.View().ItemText(i).c_str(), kept.c_str()) != 0) continue;
            if (lstrcmpiA(list_.Target(i).path.c_str(), keptPath.c_str()) == 0) {
                row = i;
                break;
            }
        }
        if (row >= 0) {
            list_.View().EnsureVisible(row);
            list_.View().ClearSelection();
            list_.View().Select(row);
            PickRow(row);
        } else if (!core::MoveCopyRefresh) {
            rt::MsgBox("No match found");
        }
    } catch (const rt::RuntimeError& e) {
        // Reset here too, or later directory changes would no longer pick their first row.
        frmDontSelect = false;
        core::ReportError(core::UnexpectedErrorMessage(e.Number()), "AView:pProcess_Change");
    }
}

}  // namespace navigation
