// The viewer window's information panel: its controls at their design
// places, what picking writes into them, the commands they run, and the
// status-bar hints.
#include <windows.h>
#include <mmsystem.h>
#include <commctrl.h>

#include "core/launch/launcher.h"
#include "core/launch/system_launch_services.h"
#include "core/printing/quick_print.h"
#include "core/path_names.h"
#include "core/registry/regdb.h"
#include "core/slots/viewer_slots.h"
#include "platform/controls/ui_font.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/yield.h"
#include "windows/aview/aview.h"
#include "windows/aview/aview_ids.h"
#include "windows/aview/print_services.h"
#include "windows/chooseformat/choose_format.h"
#include "windows/common/main_window_access.h"

namespace aview {

namespace {

struct ChildShape {
    int id;
    const char* cls;
    const char* text;
    DWORD style;
    long left, top, width, height;  // twips inside the panel
};

constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;

const ChildShape kPanelChildren[] = {
    {IDC_FULLSCREEN, "BUTTON", "Full &Screen", kButton, 90, 930, 990, 255},
    {IDC_PRINT, "BUTTON", "Quick &Print", kButton, 1110, 930, 990, 255},
    {IDC_PLAYBUTTON, "BUTTON", "&Play", kButton, 2160, 930, 990, 255},
    {IDC_DELETEFILE, "BUTTON", "&Delete File", kButton, 3180, 930, 990, 255},
    {IDC_FINDBUTTON, "BUTTON", "&Find", kButton, 4200, 930, 990, 255},
    {IDC_SHOWHEX, "BUTTON", "Hex Mode", WS_TABSTOP | BS_AUTOCHECKBOX, 5250, 930, 1215, 255},
    {IDC_LBL_CREATED, "STATIC", "Created:", SS_RIGHT, 60, 300, 780, 210},
    {IDC_LBL_ACCESSED, "STATIC", "Accessed:", SS_RIGHT, 60, 510, 780, 210},
    {IDC_LBL_MODIFIED, "STATIC", "Modified:", SS_RIGHT, 60, 720, 780, 210},
    {IDC_VAL_CREATED, "STATIC", "", SS_LEFTNOWORDWRAP, 900, 300, 1890, 210},
    {IDC_VAL_ACCESSED, "STATIC", "", SS_LEFTNOWORDWRAP, 900, 510, 1890, 210},
    {IDC_VAL_MODIFIED, "STATIC", "", SS_LEFTNOWORDWRAP, 900, 720, 1890, 210},
    {IDC_LBL_SIZE, "STATIC", "Size:", SS_LEFTNOWORDWRAP, 3930, 60, 480, 210},
    {IDC_VAL_SIZE, "STATIC", "", SS_LEFTNOWORDWRAP, 4440, 60, 1500, 210},
};

const int kIconPanelIds[3] = {IDC_SSPANEL1_0, IDC_SSPANEL1_1, IDC_SSPANEL1_2};
const int kPictureIds[3] = {IDC_PICTUREICON, IDC_PICTURE1, IDC_PICTURE2};
const long kIconPanelLefts[3] = {5220, 5820, 6390};

// The system directory, as the main window finds it.
std::string SystemDirectoryPath() {
    char buffer[256] = {};
    GetSystemDirectoryA(buffer, 255);
    return buffer;
}

HICON ShellIcon(int index) {
    HICON large = nullptr;
    ExtractIconExA("shell32.dll", index, &large, nullptr, 1);
    return large;
}

}  // namespace

void AView::CreateInfoPanelControls() {
    HWND panel = fileInfo_.Handle();
    HINSTANCE inst = GetModuleHandleA(nullptr);
    for (const ChildShape& c : kPanelChildren) {
        bool hidden = c.id == IDC_PLAYBUTTON || c.id == IDC_FINDBUTTON;
        HWND w = CreateWindowExA(0, c.cls, c.text, WS_CHILD | WS_CLIPSIBLINGS | c.style | (hidden ? 0 : WS_VISIBLE),
                                 0, 0, 10, 10, panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), inst,
                                 nullptr);
        rt::ApplyFont(w, rt::DesignFont());
        rt::MoveInTwips(w, c.left, c.top, c.width, c.height);
    }
    attributeBoxes_.Create(panel);
    for (core::AttributeBit bit : {core::AttrReadOnly, core::AttrHidden, core::AttrSystem, core::AttrArchive,
                                   core::AttrCompressed, core::AttrTemporary})
        rt::ApplyFont(attributeBoxes_.Box(bit).Handle(), rt::DesignFont());
    attributeBoxes_.CurrentFileName = [this] { return picker_->CurrentFileName; };
    attributeBoxes_.ProcessChange = [this] { pProcess_Change(); };
    quickViewIcon_.Reset(ShellIcon(23));
    forceFormatIcon_.Reset(ShellIcon(35));
    for (int i = 0; i < 3; ++i) {
        iconPanels_[i].Create(panel, kIconPanelIds[i]);
        iconPanels_[i].SetBevels(rt::Panel3D::BevelInset, rt::Panel3D::BevelNone, 1);
        rt::MoveInTwips(iconPanels_[i].Handle(), kIconPanelLefts[i], 300, 555, 585);
        RECT r{};
        GetClientRect(iconPanels_[i].Handle(), &r);
        // PictureIcon stays hidden until an icon is drawn.
        DWORD visible = i == 0 ? 0 : WS_VISIBLE;
        CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_OWNERDRAW | SS_NOTIFY | visible, 2, 2, r.right - 4,
                        r.bottom - 4, iconPanels_[i].Handle(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPictureIds[i])), inst, nullptr);
    }
}

HWND AView::InfoControl(int id) const {
    HWND panel = fileInfo_.Handle();
    if (!panel) return nullptr;
    if (HWND direct = GetDlgItem(panel, id)) return direct;
    for (const rt::Panel3D& p : iconPanels_) {
        if (HWND inner = GetDlgItem(p.Handle(), id)) return inner;
    }
    return nullptr;
}

// ---- what picking writes ----

void AView::SetWindowCaption(const std::string& caption) { SetWindowTextA(Hwnd(), caption.c_str()); }

void AView::UntickAttributeBox(core::AttributeBit bit) { attributeBoxes_.Box(bit).SetValue(0); }

void AView::TickAttributeBox(core::AttributeBit bit) { attributeBoxes_.Box(bit).SetValue(1); }

void AView::SetInfoLabel(core::InfoLabel label, const std::string& text) {
    int id = label == core::InfoLabel::Created    ? IDC_VAL_CREATED
             : label == core::InfoLabel::Accessed ? IDC_VAL_ACCESSED
             : label == core::InfoLabel::Modified ? IDC_VAL_MODIFIED
                                                  : IDC_VAL_SIZE;
    SetWindowTextA(InfoControl(id), text.c_str());
}

void AView::ShowIcon(HICON icon) {
    shownIcon_.Reset(icon ? CopyIcon(icon) : nullptr);
    HWND picture = InfoControl(IDC_PICTUREICON);
    ShowWindow(picture, shownIcon_ ? SW_SHOW : SW_HIDE);
    InvalidateRect(picture, nullptr, TRUE);
}

void AView::ShowPlayButton(bool show) { ShowWindow(InfoControl(IDC_PLAYBUTTON), show ? SW_SHOW : SW_HIDE); }
void AView::ShowFindButton(bool show) { ShowWindow(InfoControl(IDC_FINDBUTTON), show ? SW_SHOW : SW_HIDE); }

bool AView::HexModeTicked() { return SendMessageA(InfoControl(IDC_SHOWHEX), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void AView::ResetMultiSelect() {
    // Switching a multiple-selection list to single selection and back
    // changes nothing while at most one row is selected, and costs the list a
    // whole relayout each way: it is done only when there is more to drop.
    HWND list = list_.Hwnd();
    if (list && !(GetWindowLongPtrA(list, GWL_STYLE) & LVS_SINGLESEL) && ListView_GetSelectedCount(list) <= 1) return;
    list_.View().SetMultiSelect(false);
    list_.View().SetMultiSelect(true);
}

void AView::FocusAndSelect(int item) {
    if (list_.Hwnd()) SetFocus(list_.Hwnd());
    rt::ListView& list = list_.View();
    // Keys or a click that the pick's own yields let through have moved the selection on:
    // it stays where they put it, and the follow timer shows that file.
    if (!list.IsSelected(item) && list.SelectedItem() >= 0) return;
    list.Select(item);
}

void AView::EnableSelectionTimer(bool on) {
    if (on) SetTimer(Hwnd(), kTimer1, 300, nullptr);
    else KillTimer(Hwnd(), kTimer1);
}

bool AView::IsFormLoaded(const std::string& name) { return core::IsFormLoaded(name); }

// ---- commands of the view pane ----

void AView::ConnectCommands() {
    ViewCommands& c = *commands_;
    c.CurrentFileName = [this] { return picker_->CurrentFileName; };
    c.HexModeTicked = [this] { return HexModeTicked(); };
    c.EnablePictureIcon = [this](bool enabled) { EnableWindow(InfoControl(IDC_PICTUREICON), enabled); };
    c.SystemDirectory = [] { return SystemDirectoryPath(); };
    c.Launch = [](const std::string& file) { core::Launcher(file); };
    c.PlaySound = [](const std::string& file) { sndPlaySoundA(file.c_str(), SND_ASYNC | SND_NODEFAULT); };
    c.ShortPathName = [](const std::string& path) { return core::TheSystemLaunchServices().ShortPathName(path); };
    c.QuickPrint = [this](const std::string& file) {
        SystemPrintServices services;
        core::Quick_Print(file, *view_, services);
    };
    c.SetBusyPointer = [](bool busy) { SetCursor(LoadCursorA(nullptr, busy ? IDC_WAIT : IDC_ARROW)); };
    c.DoEvents = [] { rt::DoEvents(); };
    c.ShowChooseFormat = [] {
        // The dialog's buttons act on the active viewer window.
        chooseformat::ShowChooseFormat(
            nullptr,
            [](int row) {
                if (AView* viewer = core::FileViewerAs<AView>(core::ActiveViewer)) viewer->pForce(row);
            },
            [] {
                if (AView* viewer = core::FileViewerAs<AView>(core::ActiveViewer)) {
                    viewer->TheView().SetTypecode(0);
                    viewer->pForce(-1);
                }
            });
    };
    c.ShowFullScreen = [this](const std::string&) { ShowFullScreen(); };
}

void AView::OnPanelCommand(int id, int notification) {
    // Only a click runs a command (the pictures also tell of double clicks and enabling).
    if (notification != BN_CLICKED) return;
    switch (id) {
        case IDC_PICTUREICON: return commands_->PictureIcon_Click();
        case IDC_SHOWHEX: return commands_->ShowHex_Click();
        case IDC_PICTURE2: return commands_->Picture2_Click();
        case IDC_FINDBUTTON: return commands_->FindButton_Click();
        case IDC_PLAYBUTTON: return commands_->PlayButton_Click();
        case IDC_PICTURE1: return commands_->Picture1_Click();
        case IDC_FULLSCREEN: return commands_->Command1_Click(ViewCommands::kFullScreen);
        case IDC_PRINT: return commands_->Command1_Click(ViewCommands::kQuickPrint);
        case IDC_DELETEFILE: return Command3_Click();
        default: break;
    }
    // The attribute boxes answer their own clicks (attributeBoxes_).
}

// ---- status-bar hints ----

void AView::SetHint(HWND over) {
    if (!over) return;
    if (list_.Hwnd() && (over == list_.Hwnd() || GetParent(over) == list_.Hwnd())) {
        windows::SetStatusText("  Select desired file to view");
        return;
    }
    if (over == Hwnd()) return windows::SetStatusText("  ");
    if (view_->Created() && (over == view_->Hwnd() || IsChild(view_->Hwnd(), over)))
        return windows::SetStatusText("  File Viewer Window");
    if (over == dir_.Handle()) return windows::SetStatusText("  Select desired directory");
    int id = GetDlgCtrlID(over);
    switch (id) {
        case IDC_FULLSCREEN: return windows::SetStatusText("  Use full screen view");
        case IDC_PRINT: return windows::SetStatusText("  Print File");
        case IDC_DELETEFILE: return windows::SetStatusText("  Delete currently highlighted file");
        case IDC_SHOWHEX: return windows::SetStatusText("  View files in their native format or in Hex");
        case IDC_PLAYBUTTON:
            if (IsWindowVisible(over)) windows::SetStatusText("  Allows you to play the highlighted audio file");
            return;
        case IDC_PICTURE1: return windows::SetStatusText("Open with Quick View Viewers");
        case IDC_PICTURE2: return windows::SetStatusText("Select alternative viewer types");
        case IDC_PICTUREICON: {
            if (!IsWindowVisible(over) || !view_->Created()) return;
            std::string name, directory, extension;
            core::ParsePathName(view_->FileName(), name, directory, extension);
            std::string ext = rt::UCase(extension);
            if (ext == "EXE" || ext == "BAT" || ext == "COM" || ext == "PIF")
                return windows::SetStatusText("  Launch file ");
            std::string type = core::RegDB_Ext(extension);
            std::string description = type.empty() ? std::string() : core::RegDB_Type(type);
            if (!type.empty() && !description.empty()) return windows::SetStatusText("  Open as " + description);
            return windows::SetStatusText("  Associated Icon");
        }
        default: break;
    }
}

}  // namespace aview
