// The full-screen view `MaxForm`: the file of the viewer window that opened it
// on the whole screen, in a viewer control of its own, above a bar of buttons
// ("&Previous", "&Next", "Nor&mal View", "&Quit", the file's name, "&Delete
// File"). It is shown modal (full_screen.h opens it). Every step and delete is
// done by the viewer window that opened it (its FullScreenOwner), which then
// hands this window the file it shows (ShowFile). Each opening makes a new
// window object, so nothing of an earlier opening carries over.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "windows/ztview/ztview_client.h"
#include "platform/forms/win_controls.h"
#include "platform/forms/win_form.h"

namespace maxform {

// What the full-screen window asks of the viewer window that opened it.
class FullScreenOwner {
public:
    virtual ~FullScreenOwner() = default;
    // Each ends by handing the full-screen window the file the viewer then shows.
    virtual void pPrevious() = 0;
    virtual void pNext() = 0;
    virtual void pDelete2() = 0;
    // The file that the viewer's own control holds.
    virtual std::string ShownFileName() = 0;
};

enum ButtonIndex : int { kPrevious = 0, kNext = 1, kNormalView = 2, kDeleteFile = 3, kQuit = 4 };

class MaxForm : public rt::WinForm {
public:
    // controlFile: the viewer control's file; "" for the one beside the program.
    explicit MaxForm(FullScreenOwner& owner, std::string controlFile = "");
    ~MaxForm() override;

    FullScreenOwner& Owner() const { return owner_; }
    ztview::ZtViewClient* TheView() { return view_.get(); }
    // The file the viewer window shows now ("" empties the view).
    void ShowFile(const std::string& path);
    void Command1_Click(int index);

    HWND Button(int index) const;
    HWND Label1() const { return label_; }
    HWND Picture1() const { return bar_; }

    void Show() override;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK BarProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM);
    void CreateWindows();
    void SizeTheView();
    void ConnectEvents();

    void TheView_FileChange();
    void TheView_LoadError(short code);
    void TheView_ViewerNotFount(short kind);
    void TheView_Error(int number);

    FullScreenOwner& owner_;
    std::string controlFile_;
    std::unique_ptr<ztview::ZtViewClient> view_;
    HWND bar_ = nullptr;
    HWND label_ = nullptr;
    HWND buttons_[5] = {};
    rt::WinControl barControl_{rt::ControlKind::PictureBox, "Picture1"};
    rt::WinControl labelControl_{rt::ControlKind::Label, "Label1"};
    rt::WinControl buttonControls_[5] = {
        {rt::ControlKind::CommandButton, "Command1"}, {rt::ControlKind::CommandButton, "Command1"},
        {rt::ControlKind::CommandButton, "Command1"}, {rt::ControlKind::CommandButton, "Command1"},
        {rt::ControlKind::CommandButton, "Command1"}};
    std::unique_ptr<rt::Control> viewControl_;
};

// The bar's height in twips; the view fills the window above it.
constexpr long kBarHeight = 330;

}  // namespace maxform
