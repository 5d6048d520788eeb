#include "windows/mainform/main_form.h"

#include <shellapi.h>

#include "core/appearance/cmdialog.h"
#include "core/appearance/colours.h"
#include "core/error_report.h"
#include "core/program_globals.h"
#include "core/registry/regdb.h"
#include "core/settings_file.h"
#include "core/slots/viewer_slots.h"
#include "core/slots/window_helpers.h"
#include "core/startup/startup.h"
#include "core/startup/startup_globals.h"
#include "platform/app.h"
#include "platform/forms/modal.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/twips.h"
#include "platform/yield.h"
#include "windows/common/key_preview.h"
#include "windows/common/main_window_access.h"
#include "windows/common/window_place.h"
#include "windows/filelist/file_list_text.h"
#include "windows/mainform/help_engine.h"

namespace mainform {

std::string SystemDirectory;

namespace {

constexpr long kDesignLeft = 3345, kDesignTop = 2730, kDesignWidth = 10755, kDesignHeight = 5460;
constexpr UINT kMemoryInterval = 5000;
const char* const kLoadLocation = "Mainform:MDIForm_Load";

HACCEL Accelerators() {
    static HACCEL keys = BuildAccelerators();
    return keys;
}

MainForm* TheMainForm = nullptr;

std::string SystemDirectoryText() {
    char buffer[256] = {};
    GetSystemDirectoryA(buffer, 255);
    return buffer;
}

}  // namespace

MainForm::MainForm() : rt::WinForm("MainForm") { TheMainForm = this; }

MainForm::~MainForm() {
    if (TheMainForm == this) TheMainForm = nullptr;
}

void MainForm::CreateFrame() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.hIcon = LoadIconA(inst, MAKEINTRESOURCEA(1));
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = core::kMainWindowClass;
    RegisterClassExA(&wc);
    menus_ = BuildMenuBar();
    HWND hwnd = CreateWindowExA(0, core::kMainWindowClass, core::kMainWindowCaption,
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rt::TwipsToPixelsX(kDesignLeft),
                                rt::TwipsToPixelsY(kDesignTop), rt::TwipsToPixelsX(kDesignWidth),
                                rt::TwipsToPixelsY(kDesignHeight), nullptr, menus_.Bar, inst, this);
    if (!hwnd) rt::Raise(rt::errOutOfMemory);
    SetHwnd(hwnd);
    core::CMDialog1().Owner = hwnd;
    windows::MainWindowAccess& access = windows::MainWindow();
    access.SetStatusText = [this](const std::string& text) { status_.SetStatusText(text); };
    access.SetCountPanes = [this](const std::string& files, const std::string& bytes) {
        status_.SetPane(4, files);
        status_.SetPane(5, bytes);
    };
    access.HideDeleteMenuItem = [this] { HideAndDisableItem(menus_, IDM_DELETE); };
    access.Cascade = [this] { SendMessageA(client_, WM_MDICASCADE, 0, 0); };
    access.MdiClient = [this]() -> void* { return client_; };
    access.HariKari = [this] { pHariKari(); };
}

void MainForm::Form_Load() {
    int& step = loadStep_;
    step = 0;
    try {
        CreateFrame();
        // The memory figures are refreshed from the load on, also when a later step fails.
        SetTimer(Hwnd(), kMemoryTimer, kMemoryInterval, nullptr);
        step = 1;
        PlaceFromSettings();
        step = 3;
        SetCheckMarksFromSettings();
        step = 5;
        status_.TestResources();
        step = 7;
        core::Get_Private_INI(core::SettingUseFixed);
        step = 8;
        if (core::UseFixed) SetMenuCheck(menus_, IDM_USEFIXED, true);
        step = 9;
        core::SetColors(*this);
        step = 10;
        SystemDirectory = SystemDirectoryText();
        step = 11;
        Assign_ListView_Constants();
        step = 12;
        Assign_Listview_Attributes();
        step = 14;
        ShowWindow(Hwnd(), showCommand_);
        core::MakeNewViewer();
        if (UnloadSplash) UnloadSplash();
        step = 15;
        DragAcceptFiles(Hwnd(), TRUE);
        dropsAccepted_ = true;
        step = 19;
        if (!RunLoopAtLoad) return;
        RunMessageLoop();
        step = 16;
    } catch (const rt::RuntimeError& e) {
        // The load reports and the program goes on, without the rest of the load.
        core::ReportError(core::UnexpectedErrorMessage(e.Number()), core::LocationWithStep(kLoadLocation, step));
        if (UnloadSplash) UnloadSplash();
        if (Hwnd() && !IsWindowVisible(Hwnd())) ShowWindow(Hwnd(), SW_SHOW);
    }
}

void MainForm::PlaceFromSettings() {
    const core::WindowPosition& p = core::MainPosition;
    if (p.Height == 0) {
        showCommand_ = SW_SHOWMAXIMIZED;  // the window shows with its first viewer window
    } else if (p.Height == -1) {
        // Normal, at the design place.
    } else {
        Move(p.Left, p.Top, p.Width, p.Height);
    }
}

void MainForm::SetCheckMarksFromSettings() {
    if (core::UseApp) SetMenuCheck(menus_, IDM_USEAPP, true);
    SetMenuCheck(menus_, IDM_FULLSCREEN, core::Full);
    SetMenuCheck(menus_, IDM_FILEINFO, core::FileInfo);
    if (core::Refresh_FileList) SetMenuCheck(menus_, IDM_REFRESHLIST, true);
}

void MainForm::Assign_ListView_Constants() {
    int step = 1;
    try {
        std::string visible = core::RegDB_ListViewColumns();
        step = 2;
        if (visible.empty()) {
            step = 3;
            core::RegDB_SetVisibleListViewColumns(filelist::kDefaultVisibleColumns);
            visible = core::RegDB_ListViewColumns();
        }
        filelist::ListViewConstants = filelist::ColumnsFromText(visible);
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, core::LocationWithStep("MainForm:Assign_ListView_Constants", step));
    }
}

void MainForm::Assign_Listview_Attributes() {
    try {
        std::string attributes = core::RegDB_ListViewAttributes();
        if (attributes.empty()) {
            core::RegDB_SetListViewAttributes("YYYY");
            attributes = core::RegDB_ListViewAttributes();
        }
        filelist::IncludeFlagsFromText(attributes);
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "MainForm:Assign_Listview_Attributes");
    }
}

void MainForm::RunMessageLoop() {
    // The viewer windows' keys reach them through keyPreview_, whichever loop takes them.
    MSG msg;
    for (;;) {
        rt::CollectUnloadedForms();
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) break;
        rt::PreviewMessage(msg);
        HWND client = TheMainForm ? TheMainForm->client_ : nullptr;
        if (client && TranslateMDISysAccel(client, &msg)) continue;
        if (TheMainForm && TheMainForm->Hwnd() &&
            TranslateAcceleratorA(TheMainForm->Hwnd(), Accelerators(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void MainForm::OnDropFiles(HDROP drop) {
    int step = 19;
    try {
        UINT count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char name[255] = {};
            UINT length = DragQueryFileA(drop, i, name, sizeof name);
            core::FileToOpen.assign(name, length < sizeof name ? length : sizeof name - 1);
            step = 20;
            core::MakeNewViewer();
        }
        step = 22;
        DragFinish(drop);
        step = 23;
        if (count > 1) SendMessageA(client_, WM_MDICASCADE, 0, 0);
    } catch (const rt::RuntimeError& e) {
        core::ReportError(core::UnexpectedErrorMessage(e.Number()), core::LocationWithStep(kLoadLocation, step));
    }
}

void MainForm::CloseEveryViewer() {
    for (int slot = 1; slot <= core::kViewerSlots; ++slot) {
        if (rt::Form* viewer = core::FileViewer(slot)) viewer->Unload();
    }
}

void MainForm::pHariKari() { Unload(); }

void MainForm::Form_Unload() {
    // Every step passes over its own errors.
    try {
        CloseEveryViewer();
    } catch (...) {
    }
    try {
        CallHelp(Hwnd(), nullptr, HELP_QUIT, 0);
    } catch (...) {
    }
    try {
        windows::WindowState state = IsIconic(Hwnd())  ? windows::WindowState::Minimized
                                     : IsZoomed(Hwnd()) ? windows::WindowState::Maximized
                                                        : windows::WindowState::Normal;
        core::MainPosition = windows::SavedPlace(state, Left(), Top(), Height(), Width());
    } catch (...) {
    }
    try {
        core::Update_Private_INI(core::SettingPosition);
    } catch (...) {
    }
    try {
        core::Update_Private_INI(core::SettingDirectory);
    } catch (...) {
    }
    rt::End();
}

LRESULT CALLBACK MainForm::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        static_cast<MainForm*>(cs->lpCreateParams)->SetHwnd(hwnd);
    }
    auto* self = reinterpret_cast<MainForm*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return DefFrameProcA(hwnd, nullptr, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        return DefFrameProcA(hwnd, self->client_, msg, wParam, lParam);
    }
    if (msg == WM_CREATE) {
        CLIENTCREATESTRUCT ccs{};
        ccs.hWindowMenu = self->menus_.Popups[MenuWindows];
        ccs.idFirstChild = kFirstChildId;
        self->client_ = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                        WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0, 0, 0,
                                        hwnd, nullptr, GetModuleHandleA(nullptr), &ccs);
        self->SetHwnd(hwnd);
        self->status_.Create(hwnd, *self);
        return 0;
    }
    return self->HandleMessage(msg, wParam, lParam);
}

LRESULT MainForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = Hwnd();
    switch (msg) {
        case WM_SIZE: {
            RECT r{};
            GetClientRect(hwnd, &r);
            status_.PlaceAtBottom(r);
            MoveWindow(client_, 0, 0, r.right, r.bottom - status_.HeightPixels(), TRUE);
            return 0;
        }
        case WM_COMMAND:
            if (lParam == 0 && PlaceOfCommand(LOWORD(wParam))) {
                OnCommand(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_ACTIVATE:
            // Keys held in a viewer window come up in the window that takes the activation.
            if (LOWORD(wParam) == WA_INACTIVE) windows::ReleaseKeysOfEveryViewer(client_);
            break;
        case WM_DROPFILES:
            if (dropsAccepted_) OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_TIMER:
            if (wParam == kMemoryTimer) {
                status_.TestResources();
                return 0;
            }
            break;
        case WM_CLOSE:
            Unload();
            return 0;
    }
    return DefFrameProcA(hwnd, client_, msg, wParam, lParam);
}

}  // namespace mainform
