#include "windows/maxform/max_form.h"

#include "core/appearance/colours.h"
#include "core/appearance/fonts.h"
#include "core/error_report.h"
#include "core/settings_file.h"
#include "platform/controls/control_window.h"
#include "platform/controls/ui_font.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/twips.h"
#include "windows/aview/view_pane_control.h"
#include "windows/common/main_window_access.h"
#include "windows/picking/pick_texts.h"

namespace maxform {

namespace {

constexpr const char* kClass = "TarvelMaxForm";
constexpr const char* kBarClass = "TarvelMaxFormBar";
constexpr int kFirstButtonId = 200;
constexpr int kLabelId = 210;
constexpr long kButtonHeight = 300;

struct ButtonShape {
    const char* caption;
    long left, width;
};
// By the button array's index.
const ButtonShape kButtons[5] = {
    {"&Previous", 0, 1095}, {"&Next", 1080, 1095}, {"Nor&mal View", 2160, 1365}, {"&Delete File", 8370, 1275},
    {"&Quit", 3510, 1185}};

}  // namespace

MaxForm::MaxForm(FullScreenOwner& owner, std::string controlFile)
    : rt::WinForm("MaxForm"), owner_(owner), controlFile_(std::move(controlFile)) {}

MaxForm::~MaxForm() {
    // The control's window goes before the window that holds it.
    viewControl_.reset();
    view_.reset();
    if (Hwnd() && IsWindow(Hwnd())) SetWindowLongPtrA(Hwnd(), GWLP_USERDATA, 0);
}

HWND MaxForm::Button(int index) const { return index >= 0 && index < 5 ? buttons_[index] : nullptr; }

void MaxForm::CreateWindows() {
    HBRUSH face = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    rt::RegisterControlClass(kClass, Proc, face);
    rt::RegisterControlClass(kBarClass, BarProc, face);
    HINSTANCE inst = GetModuleHandleA(nullptr);
    // No caption, a fixed single border; made at the screen's size and shown maximised.
    HWND hwnd = CreateWindowExA(0, kClass, "MaxForm", WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, inst,
                                this);
    if (!hwnd) rt::Raise(rt::errOutOfMemory);
    SetHwnd(hwnd);
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(inst, MAKEINTRESOURCEA(1))));

    view_ = std::make_unique<ztview::ZtViewClient>(hwnd, controlFile_);
    bar_ = CreateWindowExA(0, kBarClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 10, 10,
                           hwnd, nullptr, inst, nullptr);
    if (!bar_) rt::Raise(rt::errOutOfMemory);
    rt::ApplyFont(bar_, rt::DesignFont());
    for (int i = 0; i < 5; ++i) {
        buttons_[i] = CreateWindowExA(0, "BUTTON", kButtons[i].caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                      0, 0, 10, 10, bar_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + i)),
                                      inst, nullptr);
        rt::ApplyFont(buttons_[i], rt::DesignFont());
        rt::MoveInTwips(buttons_[i], kButtons[i].left, 0, kButtons[i].width, kButtonHeight);
    }
    label_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, 10, 10,
                             bar_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelId)), inst, nullptr);
    rt::ApplyFont(label_, rt::DesignFont());
    rt::MoveInTwips(label_, 4710, 30, 3435, 255);

    // The controls in design order.
    if (view_->Created()) {
        // One of the window's controls, so that the program's colours and fonts reach it.
        viewControl_ = std::make_unique<aview::ViewPaneControl>(*view_);
        AddControl(*viewControl_);
    }
    barControl_.SetHandle(bar_);
    AddControl(barControl_);
    for (int i : {kPrevious, kNext, kNormalView, kQuit}) {
        buttonControls_[i].SetHandle(buttons_[i]);
        buttonControls_[i].SetBackColor(rt::kSystemColorFlag | COLOR_WINDOW);
        AddControl(buttonControls_[i]);
    }
    labelControl_.SetHandle(label_);
    AddControl(labelControl_);
    buttonControls_[kDeleteFile].SetHandle(buttons_[kDeleteFile]);
    buttonControls_[kDeleteFile].SetBackColor(rt::kSystemColorFlag | COLOR_WINDOW);
    AddControl(buttonControls_[kDeleteFile]);
    ConnectEvents();
}

void MaxForm::ConnectEvents() {
    view_->FileChange = [this] { TheView_FileChange(); };
    view_->LoadError = [this](short code) { TheView_LoadError(code); };
    view_->ViewerNotFount = [this](short kind) { TheView_ViewerNotFount(kind); };
    view_->Error = [this](const ztview::ZtViewError& e) { TheView_Error(e.number); };
}

void MaxForm::Form_Load() {
    try {
        CreateWindows();
        if (!core::Deletes) ShowWindow(buttons_[kDeleteFile], SW_HIDE);
        core::SetColors(*this);
        SizeTheView();
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "MaxForm:Form_Load");
    }
}

void MaxForm::Show() {
    if (!Hwnd()) return;
    ShowWindow(Hwnd(), SW_SHOWMAXIMIZED);
    SetActiveWindow(Hwnd());
    SetFocus(Hwnd());  // on to the view (WM_SETFOCUS)
}

void MaxForm::SizeTheView() {
    RECT r{};
    GetClientRect(Hwnd(), &r);
    int barPixels = rt::TwipsToPixelsY(kBarHeight);
    MoveWindow(bar_, 0, r.bottom - barPixels, r.right, barPixels, TRUE);
    long height = rt::PixelsToTwipsY(r.bottom) - kBarHeight;
    view_->Move(0, 0, rt::PixelsToTwipsX(r.right), height > 0 ? height : 0);
}

void MaxForm::Form_Unload() {
    // The control lets go of the file.
    view_->SetFileName("");
    view_->SetVisible(false);
}

void MaxForm::ShowFile(const std::string& path) {
    if (!view_->Created() || path == view_->FileName()) return;  // a step that was not made changes nothing
    view_->SetFileName(path);
    // An emptied view names no file.
    if (path.empty()) SetWindowTextA(label_, "");
}

void MaxForm::Command1_Click(int index) {
    switch (index) {
        case kPrevious: owner_.pPrevious(); break;
        case kNext: owner_.pNext(); break;
        case kNormalView: Unload(); break;
        case kDeleteFile: owner_.pDelete2(); break;
        case kQuit:
            if (windows::MainWindow().HariKari) windows::MainWindow().HariKari();
            break;
        default: break;
    }
}

void MaxForm::TheView_FileChange() {
    const bool fixed = core::UseFixed != 0;
    const std::string& face = fixed ? core::FixedFontName : core::DisplayFontName;
    try {
        SetWindowTextA(label_, view_->FileName().c_str());
        try {
            view_->SetFontName(face);
            view_->SetFontSize(fixed ? core::FixedFontSize : static_cast<float>(core::DisplayFontSize));
            view_->SetFontBold((fixed ? core::FixedFontBold : core::DisplayFontBold) != 0);
        } catch (const rt::RuntimeError& e) {
            if (e.Number() != rt::errInvalidProperty) throw;
            if (!face.empty())
                rt::MsgBox("The previously selected font " + face + " is no longer valid.", rt::vbInformation,
                           "Font Error");
        }
    } catch (const rt::RuntimeError& e) {
        core::ReportError(core::UnexpectedErrorMessage(e.Number()), "MaxForm:TheView_FileChange|FullScreenView|1");
    }
}

void MaxForm::TheView_LoadError(short code) {
    rt::MsgBox(picking::LoadErrorMessage(code), rt::vbInformation, "Error reading " + owner_.ShownFileName());
    // From now on this window shows every file as a hexadecimal dump.
    view_->SetTypecode(2);
    view_->SetFileName("");
}

void MaxForm::TheView_ViewerNotFount(short kind) {
    try {
        view_->SetVisible(false);
        rt::MsgBox(picking::ViewerNotFoundMessage(kind), rt::vbInformation, "Tarvel 32");
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "MaxView:TheView_ViewerNotFount");
    }
}

void MaxForm::TheView_Error(int number) {
    core::ReportError("An error occured while attempting to read the file." + core::UnexpectedErrorMessage(number),
                      "MaxForm:TheView_Error");
}

LRESULT CALLBACK MaxForm::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<MaxForm*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    return self->HandleMessage(hwnd, msg, wParam, lParam);
}

// The button bar hands its buttons' clicks and colours to the window.
LRESULT CALLBACK MaxForm::BarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return SendMessageA(GetParent(hwnd), msg, wParam, lParam);
        case WM_ERASEBKGND: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            auto brush = reinterpret_cast<HBRUSH>(
                SendMessageA(GetParent(hwnd), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(hwnd)));
            RECT r{};
            GetClientRect(hwnd, &r);
            FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT MaxForm::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SIZE:
            if (bar_ && view_) SizeTheView();
            return 0;
        case WM_COMMAND: {
            int index = LOWORD(wParam) - kFirstButtonId;
            if (lParam && HIWORD(wParam) == BN_CLICKED && index >= 0 && index < 5) {
                Command1_Click(index);
                return 0;
            }
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (HBRUSH brush = rt::AnswerCtlColor(*this, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
                return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_SETFOCUS:
            // The window hands its focus on to the view, or to the first button while the view is hidden.
            if (view_ && view_->Created() && IsWindowVisible(view_->Hwnd())) SetFocus(view_->Hwnd());
            else if (buttons_[kPrevious]) SetFocus(buttons_[kPrevious]);
            return 0;
        case WM_CLOSE:
            Unload();
            return 0;
        case WM_DESTROY:
            NoteDestroyed();
            break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace maxform
