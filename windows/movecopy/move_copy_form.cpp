/*
 * Shows a modal dialog that copies or moves the files selected in the active viewer window.
 * ShowMoveCopy makes sure there is a viewer, Form_Load builds the window and its controls, and
 * button clicks travel from Proc through HandleMessage to Option1_Click and Command1_Click. The
 * process button turns the viewer's selection into a job for fileops::ProcessMoveCopy, which calls
 * back through DialogHost while it works. Afterwards the viewer, and other viewers on the target
 * directory, list their files again with core::MoveCopyRefresh set.
 */
#include "windows/movecopy/move_copy_form.h"

#include "core/program_globals.h"
#include "core/slots/viewer_slots.h"
#include "core/slots/window_helpers.h"
#include "platform/controls/control_window.h"
#include "platform/controls/ui_font.h"
#include "platform/forms/modal.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/yield.h"
#include "windows/aview/aview.h"
#include "windows/fileops/win_file_store.h"
#include "windows/yesnoall/yes_no_all.h"

namespace movecopy {

namespace {

constexpr const char* kClass = "TarvelMoveCopy";
// The client area in twips, without caption or borders. At 96 DPI a pixel is 15 twips, so this is
// 465 by 329 pixels.
constexpr long kClientWidth = 6975, kClientHeight = 4935;

// A control's position and size in twips, measured from the corner of the dialog's client area.
struct Place {
    long left, top, width, height;
};

// The number follows the lead directly, so the lead must end with its own space: error 76 reads
// "... Number is : 76 is:", then the error's own text in quotes.
std::string UnforeseenText(const char* lead, const rt::RuntimeError& e) {
    return std::string(lead) + std::to_string(e.Number()) + " is:\n\n\"" + e.what() + "\"\n\n";
}

// What the loop borrows from the dialog and the viewer window.
class DialogHost : public fileops::MoveCopyHost {
public:
    explicit DialogHost(aview::AView& viewer) : viewer_(viewer) {}
    void LetMessagesThrough() override { rt::DoEvents(); }
    // Empties the pane's file name only when it names this very path, ignoring case, so a pane
    // showing another file is left alone.
    void ReleaseFile(const std::string& path) override {
        aview::ViewPane& view = viewer_.TheView();
        if (view.Created() && rt::EqualsNoCase(rt::Trim(view.FileName()), path)) view.SetFileName("");
    }

private:
    aview::AView& viewer_;
};

// The result is null when the active slot holds no viewer, so callers must test it before use.
aview::AView* ActiveViewerWindow() { return core::FileViewerAs<aview::AView>(core::ActiveViewer); }

// Lists a viewer window's directory again and shows the file that was
// selected, if it is still there; with no selection, lists it only.
void RefreshViewer(aview::AView& viewer) {
    // The navigator's pProcess_Change reads this flag: a selected file that is no longer listed is
    // normal after a move, so its "No match found" message is held back.
    core::MoveCopyRefresh = true;
    // pProcess_Change treats a missing selection as an error, so it is called only when a row is
    // selected.
    if (viewer.ListView1().View().SelectedItem() >= 0) {
        viewer.pSetfrmDontSelect();
        viewer.pProcess_Change();
    } else {
        viewer.Enumerate_Files();
    }
    core::MoveCopyRefresh = false;
    // A moved file that nothing replaced is no longer the one the window acts on.
    picking::Picker& picker = viewer.Picking();
    // The disk decides here, not the chosen method: a copied file, or one that a move had to keep,
    // still exists and stays current. Name and text are cleared together because the navigator
    // compares both.
    const std::string current = rt::Trim(picker.CurrentFileName);
    if (!current.empty() && GetFileAttributesA(current.c_str()) == INVALID_FILE_ATTRIBUTES) {
        picker.CurrentFileName.clear();
        picker.CurrentItemText.clear();
    }
}

}  // namespace

void MoveCopy::Form_Load() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    // A system colour given as a class brush has to be passed as its index plus one.
    rt::RegisterControlClass(kClass, Proc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), 0,
                             LoadCursorA(nullptr, IDC_ARROW));
    // Not clipping its children: the Method frame is drawn over the window's own background.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    // AdjustWindowRectEx grows this client rectangle to the outer window, which makes left and top
    // negative, so the size below is taken as a difference.
    RECT outer{0, 0, rt::TwipsToPixelsX(kClientWidth), rt::TwipsToPixelsY(kClientHeight)};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    // `this` travels as the creation parameter, from which Proc attaches the object to the window
    // in WM_NCCREATE.
    HWND hwnd = CreateWindowExA(exStyle, kClass, kCaption, style, 0, 0, outer.right - outer.left,
                                outer.bottom - outer.top, GetActiveWindow(), nullptr, inst, this);
    SetHwnd(hwnd);
    if (!hwnd) return;
    HMENU system = GetSystemMenu(hwnd, FALSE);
    // Move and Close are the commands left in the system menu, which keeps the dialog at its fixed
    // size.
    for (UINT item : {SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE, SC_RESTORE}) DeleteMenu(system, item, MF_BYCOMMAND);
    CreateControls();
    core::CenterForm(*this);
    // BM_SETCHECK sends no BN_CLICKED, so Option1_Click is called by hand to set method_ and the
    // button caption to match.
    SendMessageA(Control(IDC_OPTION1_0), BM_SETCHECK, BST_CHECKED, 0);
    Option1_Click(0);
    if (aview::AView* viewer = ActiveViewerWindow()) {
        rt::ListView& list = viewer->ListView1().View();
        // These names are for reading only; ProcessMoveCopy takes its items from the viewer's own
        // selection.
        for (int i = 0; i < list.Count(); ++i)
            if (list.IsSelected(i))
                SendMessageA(Control(IDC_LIST1), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list.ItemText(i).c_str()));
    }
    SetDefaultButton(Control(IDC_COMMAND1_0));
    SetCancelButton(Control(IDC_COMMAND1_0 + 1));
}

void MoveCopy::CreateControls() {
    HWND hwnd = Hwnd();
    HINSTANCE inst = GetModuleHandleA(nullptr);
    HFONT plain = rt::DesignFont(), bold = rt::DesignFont(true);
    // Creates a control at a token size, then places it in twips. For a child window the menu
    // parameter carries the control id.
    auto child = [&](const char* cls, const char* text, DWORD style, int id, Place p, HFONT font, DWORD ex = 0) {
        HWND c = CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 1, 1, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
        rt::ApplyFont(c, font);
        rt::MoveInTwips(c, p.left, p.top, p.width, p.height);
        return c;
    };
    const char* headings[3] = {"Selected Files", "Select Target Location", "Existing Files"};
    const Place headingPlaces[3] = {{3600, 1080, 3255, 315}, {120, 120, 3255, 315}, {120, 2700, 3255, 315}};
    for (int i = 0; i < 3; ++i) {
        panels_[i].Create(hwnd, IDC_SSPANEL1_0 + i);
        panels_[i].SetBevels(rt::Panel3D::BevelInset, rt::Panel3D::BevelNone, 1);
        panels_[i].SetCaption(headings[i]);
        rt::ApplyFont(panels_[i].Handle(), bold);
        rt::MoveInTwips(panels_[i].Handle(), headingPlaces[i].left, headingPlaces[i].top, headingPlaces[i].width,
                        headingPlaces[i].height);
    }
    drive_.Create(hwnd, IDC_DRIVE1);
    rt::ApplyFont(drive_.Handle(), bold);
    rt::MoveInTwips(drive_.Handle(), 120, 480, 3255, 315 * 8);
    dir_.Create(hwnd, IDC_DIR1);
    rt::ApplyFont(dir_.Handle(), bold);
    rt::MoveInTwips(dir_.Handle(), 120, 840, 3255, 1770);
    file_.Create(hwnd, IDC_FILE1);
    rt::ApplyFont(file_.Handle(), bold);
    rt::MoveInTwips(file_.Handle(), 120, 3060, 3255, 1755);
    child("BUTTON", "Method", BS_GROUPBOX, IDC_FRAME1, {3600, 60, 3255, 900}, plain);
    // WS_GROUP on the first radio button puts the second in the same group, so choosing one clears
    // the other.
    child("BUTTON", "Copy Files", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, IDC_OPTION1_0, {3780, 330, 2895, 255},
          plain);
    child("BUTTON", "Move Files", BS_AUTORADIOBUTTON, IDC_OPTION1_0 + 1, {3780, 615, 2895, 255}, plain);
    child("LISTBOX", "", WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, IDC_LIST1,
          {3600, 1440, 3255, 2235}, plain, WS_EX_CLIENTEDGE);
    HWND image = child("STATIC", "", SS_ICON, IDC_IMAGE1, {3600, 3915, 480, 480}, plain);
    SendMessageA(image, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(inst, MAKEINTRESOURCEA(1))), 0);
    child("BUTTON", "&Process Copy", WS_TABSTOP | BS_DEFPUSHBUTTON, IDC_COMMAND1_0, {4200, 3960, 1275, 375}, plain);
    child("BUTTON", "&Cancel", WS_TABSTOP | BS_PUSHBUTTON, IDC_COMMAND1_0 + 1, {5580, 3960, 1275, 375}, plain);
    // The handlers are attached once all controls exist, so nothing done while creating the lists
    // can call them. The file list is therefore given its first path directly below.
    drive_.Change = [this] { Drive1_Change(); };
    dir_.Change = [this] { Dir1_Change(); };
    try {
        file_.SetPath(dir_.Path());
    } catch (const rt::RuntimeError&) {
        // The current directory went away: the list stays empty until one is chosen.
    }
}

// Index 1 means Move and any other value Copy. The caption changes along with method_, so the
// button names what the batch will do.
void MoveCopy::Option1_Click(int index) {
    method_ = index == 1 ? fileops::Method::Move : fileops::Method::Copy;
    SetWindowTextA(Control(IDC_COMMAND1_0), index == 1 ? "&Process MOVE" : "&Process COPY");
}

// Index 0 runs the batch first; other values just close. The batch lets messages through, so the
// dialog may already be unloaded when it returns, hence the IsLoaded test.
void MoveCopy::Command1_Click(int index) {
    if (index == 0) ProcessMoveCopy();
    if (IsLoaded()) Unload();
}

// Setting the directory list's path raises its Change, so a new drive reaches file_ through
// Dir1_Change.
void MoveCopy::Drive1_Change() {
    try {
        dir_.SetPath(drive_.Drive());
    } catch (const rt::RuntimeError& e) {
        std::string text = e.Number() == rt::errDeviceUnavailable
                               ? std::string("There is no diskette in the drive.")
                               : UnforeseenText("An unforseen Error Has Occurred. The Error Number is : ", e);
        rt::MsgBox(text, rt::vbExclamation, "Error Occured in Drive Change Routines");
        // The drive list goes back to the drive of the directory still shown.
        try {
            drive_.SetDrive(dir_.Path());
        } catch (const rt::RuntimeError&) {
        }
    }
}

void MoveCopy::Dir1_Change() {
    try {
        file_.SetPath(dir_.Path());
    } catch (const rt::RuntimeError& e) {
        rt::MsgBox(UnforeseenText("An unforseen Error Has Occurred changing directories. The Error Number is : ", e),
                   rt::vbExclamation, "Error Occured in Directory Change Routines");
    }
}

void MoveCopy::ProcessMoveCopy() {
    aview::AView* viewer = ActiveViewerWindow();
    if (!viewer) {
        rt::MsgBox(kNoViewerText, rt::vbInformation, "Tarvel 32");
        return;
    }
    // The slot is noted before the batch because messages handled meanwhile may change
    // ActiveViewer.
    const int slot = core::ActiveViewer;
    fileops::MoveCopyJob job;
    job.SourceDirectory = viewer->Dir1().Path();
    job.TargetDirectory = dir_.Path();
    job.How = method_;
    rt::ListView& list = viewer->ListView1().View();
    for (int i = 0; i < list.Count(); ++i)
        if (list.IsSelected(i)) job.Items.emplace_back(list.ItemText(i), viewer->ListView1().Target(i));
    fileops::WinFileStore store;
    DialogHost host(*viewer);
    // The result says whether the viewers need listing again. The dialog's own file list is
    // refreshed either way, since files may have arrived before a cancel.
    bool refresh = fileops::ProcessMoveCopy(job, store, yesnoall::Question(), host);
    file_.Refresh();
    if (!refresh) return;
    // The window may have gone while messages went through.
    if ((viewer = core::FileViewerAs<aview::AView>(slot))) RefreshViewers(*viewer, job.TargetDirectory);
}

// The source viewer comes first and is skipped in the loop, so it is not listed twice even when
// its directory is also the target.
void MoveCopy::RefreshViewers(aview::AView& viewer, const std::string& target) {
    if (viewer.TheView().Created()) viewer.TheView().SetFileName("");
    RefreshViewer(viewer);
    // Another viewer window on the target directory shows what now lies there.
    for (int slot = 1; slot <= core::kViewerSlots; ++slot) {
        aview::AView* other = core::FileViewerAs<aview::AView>(slot);
        if (other && other != &viewer && rt::EqualsNoCase(other->Dir1().Path(), target)) RefreshViewer(*other);
    }
}

// The handle is stored during WM_NCCREATE, so Hwnd() works before CreateWindowExA returns.
// Messages that arrive before the object is attached get default handling, and WM_NCDESTROY, the
// last message, detaches it.
LRESULT CALLBACK MoveCopy::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self = rt::AttachControlObject<MoveCopy>(hwnd, lParam);
        if (self) self->SetHwnd(hwnd);
    }
    auto* self = rt::ControlObject<MoveCopy>(hwnd);
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return self->HandleMessage(hwnd, msg, wParam, lParam);
}

// Child control objects see each message first, and one they take does not reach the switch.
// Button ids become indexes by subtraction: 102 gives Option1_Click(1) and 131 gives
// Command1_Click(1).
LRESULT MoveCopy::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT reflected = 0;
    if (rt::ReflectToChild(msg, wParam, lParam, reflected)) return reflected;
    switch (msg) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (HIWORD(wParam) != BN_CLICKED) break;
            if (id == IDC_OPTION1_0 || id == IDC_OPTION1_0 + 1) {
                Option1_Click(id - IDC_OPTION1_0);
                return 0;
            }
            if (id == IDC_COMMAND1_0 || id == IDC_COMMAND1_0 + 1) {
                Command1_Click(id - IDC_COMMAND1_0);
                return 0;
            }
            break;
        }
        // Returning 0 keeps the default handler from destroying the window itself; Unload does the
        // closing.
        case WM_CLOSE: Unload(); return 0;
        case WM_DESTROY: NoteDestroyed(); break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void ShowMoveCopy() {
    if (!ActiveViewerWindow()) {
        rt::MsgBox(kNoViewerText, rt::vbInformation, "Tarvel 32");
        return;
    }
    // The window points back to this local object, so it must not outlive the call; ShowModal
    // returns once the dialog has closed.
    MoveCopy dialog;
    rt::ShowModal(dialog);
}

}  // namespace movecopy
