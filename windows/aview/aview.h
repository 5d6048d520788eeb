// The viewer window `AView`: an MDI child of the main window with a left pane
// for browsing (drive list, directory list, file list), a split bar, and a
// right pane for viewing (the information panel above the viewer control).
//
// Seams for the other parts of the window
//   - File list: ListView1() is the filelist::FileList, created in the left
//     pane at its design place; the pane layout sizes it. Its notifications
//     reach it through the window's reflection (rt::ReflectToChild).
//   - Information panel: FileInfo() is the 3D panel `FileInfo`; its child
//     controls are created at their design places and are found by their
//     aview_ids.h identifiers with InfoControl(id). The window is the
//     core::FileInfoPanel and the picking::PickHost that picking uses.
//     (FileInfo() is the panel's window.)
//   - Navigation and picking: Navigation() and Picking() are the window's
//     navigation::Navigator and picking::Picker; the drive and directory lists,
//     the list's clicks and the 300 ms timer are routed to them.
//   - Deferred start: Timer2's one tick runs DeferredStart(), which sets the
//     drive and directory and then lists and picks through
//     ListStartFileDirectory() (a command-line file) or ListLastDirectory().
//   - The commands of the view pane (view_commands.h) arrive at
//     OnPanelCommand as the click notifications of their controls; Commands()
//     holds them and the window's Quick View runner. Delete File runs
//     Command3_Click (aview_delete.cpp, over windows/fileops).
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "core/fileinfo/file_info.h"
#include "platform/controls/dir_list.h"
#include "platform/controls/drive_list.h"
#include "platform/controls/panel3d.h"
#include "platform/controls/ribbon3d.h"
#include "platform/forms/win_controls.h"
#include "platform/forms/win_form.h"
#include "platform/win_handles.h"
#include "windows/aview/aview_layout.h"
#include "windows/filelist/file_list.h"
#include "windows/infopanel/attribute_boxes.h"
#include "windows/maxform/max_form.h"
#include "windows/navigation/navigator.h"
#include "windows/picking/picker.h"
#include "windows/aview/view_pane.h"
#include "windows/aview/view_pane_control.h"

namespace aview {

class AView : public rt::WinForm,
              public picking::PickHost,
              public core::FileInfoPanel,
              public maxform::FullScreenOwner {
public:
    AView();
    ~AView() override;

    // Public operations of the window.
    void pResize() override;
    void pColor() override;
    void pTheViewFontChange() override;
    void ConfigureListView() { list_.ConfigureListView(); }
    void Enumerate_Files() { list_.Enumerate_Files(); }
    void pNext() override { navigator_->pNext(); }
    void pPrevious() override { navigator_->pPrevious(); }
    void pProcess_Change() { navigator_->pProcess_Change(); }
    void pSetfrmDontSelect() { navigator_->pSetfrmDontSelect(); }
    void TestStuff(int) {}
    void pForce(int index) { commands_->pForce(index); }
    void pPrint() { commands_->pPrint(); }

    // Deleting (aview_delete.cpp). The "&Delete File" button and the File
    // menu's "&Delete File(s)" run Command3_Click: several selected files go
    // to MultiFileDelete, one or none to the shown file's question. pDelete2
    // is the full-screen window's Delete: the shown file alone, whatever the
    // list's selection.
    void Command3_Click();
    void pDelete() { Command3_Click(); }
    void pCommand3_Click() { Command3_Click(); }
    void pDelete2() override;
    int DealWithFlags(const std::string& fileName);
    void MultiFileDelete();

    // The full-screen view (aview_fullscreen.cpp): the Full Screen button's
    // command opens it modal on this window's file; after each step or delete
    // this window hands it the file it shows now.
    void ShowFullScreen();
    void PassFileToFullScreen();
    std::string ShownFileName() override;

    // The parts of the window.
    rt::DriveList& Drive1() { return drive_; }
    rt::DirList& Dir1() { return dir_; }
    filelist::FileList& ListView1() { return list_; }
    rt::Panel3D& FileInfo() { return fileInfo_; }
    // Hides the information panel (the layout shows it again while the option is on).
    void HideFileInfo() { ShowWindow(fileInfo_.Handle(), SW_HIDE); }
    HWND InfoControl(int id) const;
    ViewPane& TheView() { return *view_; }
    navigation::Navigator& Navigation() { return *navigator_; }
    picking::Picker& Picking() { return *picker_; }
    ViewCommands& Commands() { return *commands_; }
    int ViewerSlot() const { return viewerSlot_; }
    const std::string& StartFile() const { return startFile_; }
    bool FullScreenStart() const { return fullScreenStart_; }

    // picking::PickHost
    std::string DirPath() override { return dir_.Path(); }
    void SetWindowCaption(const std::string& caption) override;
    void UntickAttributeBox(core::AttributeBit bit) override;
    core::FileInfoPanel& InfoPanel() override { return *this; }
    void SetInfoCaption(const std::string& caption) override { fileInfo_.SetCaption(caption); }
    void ShowPlayButton(bool show) override;
    void ShowFindButton(bool show) override;
    bool HexModeTicked() override;
    void ResetMultiSelect() override;
    void FocusAndSelect(int item) override;
    void EnableSelectionTimer(bool on) override;
    bool IsFormLoaded(const std::string& name) override;

    // core::FileInfoPanel
    void TickAttributeBox(core::AttributeBit bit) override;
    void SetInfoLabel(core::InfoLabel label, const std::string& text) override;
    HWND PanelWindow() override { return fileInfo_.Handle(); }
    void ShowIcon(HICON icon) override;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Show() override;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);

    void CreateChildWindow();
    void CreateControls();
    void CreateInfoPanelControls();
    void ConnectParts();
    void PlaceAtStart();
    void ApplyViewFont();

    void Form_Resize();
    void ApplyLayout();
    void SplitBar_MouseDown(long x);
    void SplitBar_MouseMove(long x);
    void SplitBar_MouseUp();
    void Form_Activate();
    void SetHint(HWND over);

    void DeferredStart();
    void ListStartFileDirectory();
    void ListLastDirectory();
    void FallBackToSystemDirectory();
    void GoFullScreenAtStart();
    void ConnectCommands();
    void OnPanelCommand(int id, int notification);
    void PaintIcon(HDC dc, const RECT& r);

    long ClientWidthTwips() const;
    long ClientHeightTwips() const;
    void ShowPanes();
    // The first layout has shown the panes.
    bool PanesLaidOut() const;
    // Another window of the frame's client is on the screen.
    bool OtherChildShown() const;

    int viewerSlot_ = 0;
    bool layoutReady_ = false;
    bool dragging_ = false;
    long minPaneWidth_ = 0;
    std::string startFile_;
    bool fullScreenStart_ = false;
    bool maximizeAtShow_ = false;
    long dragLineLeft_ = 0;
    PaneState panes_;

    rt::DriveList drive_;
    rt::DirList dir_;
    filelist::FileList list_;
    rt::Panel3D splitBar_;
    rt::Ribbon3D dragLine_;
    rt::Panel3D fileInfo_;
    rt::Panel3D iconPanels_[3];
    infopanel::AttributeBoxes attributeBoxes_;
    std::unique_ptr<ViewPane> view_;
    std::unique_ptr<ViewPaneControl> viewControl_;
    std::unique_ptr<picking::Picker> picker_;
    std::unique_ptr<ViewCommands> commands_;
    std::unique_ptr<navigation::Navigator> navigator_;
    rt::ScopedIcon shownIcon_;
    rt::ScopedIcon quickViewIcon_;
    rt::ScopedIcon forceFormatIcon_;
    rt::ListViewControl listControl_{"ListView1"};
};

}  // namespace aview
