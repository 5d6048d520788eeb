#include "windows/aview/aview.h"

#include <windowsx.h>

#include <optional>

#include "core/appearance/colours.h"
#include "core/appearance/fonts.h"
#include "core/appearance/init_fixed_font.h"
#include "core/catalogue/reg_collection.h"
#include "core/error_report.h"
#include "core/launch/launcher.h"
#include "core/program_globals.h"
#include "core/settings_file.h"
#include "core/slots/viewer_slots.h"
#include "core/startup/startup_globals.h"
#include "platform/app.h"
#include "platform/conversions.h"
#include "platform/controls/ui_font.h"
#include "platform/runtime_error.h"
#include "platform/twips.h"
#include "platform/yield.h"
#include "windows/aview/aview_ids.h"
#include "windows/common/main_window_access.h"
#include "windows/common/window_place.h"

namespace aview {

namespace {

constexpr const char* kClass = "TarvelAView";
constexpr const char* kDesignCaption = "File Viewer";
constexpr long kDesignWidth = 10185, kDesignHeight = 5865;
constexpr long kDragLineDesignWidth = 10;

// Holds a shown window's drawing while a pass moves and shows its panes one by
// one, then has it drawn once, whole: each pane moved or shown on a visible
// window is otherwise laid out and drawn on the spot.
class DrawingHeld {
public:
    explicit DrawingHeld(HWND hwnd) : hwnd_(hwnd) { SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0); }
    ~DrawingHeld() {
        SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    DrawingHeld(const DrawingHeld&) = delete;
    DrawingHeld& operator=(const DrawingHeld&) = delete;

private:
    HWND hwnd_;
};

}  // namespace

AView::AView() : rt::WinForm("AView", "FileView:") {}

AView::~AView() {
    if (Hwnd() && IsWindow(Hwnd())) {
        KillTimer(Hwnd(), kTimer1);
        KillTimer(Hwnd(), kTimer2);
    }
}

long AView::ClientWidthTwips() const {
    RECT r{};
    GetClientRect(Hwnd(), &r);
    return rt::PixelsToTwipsX(r.right);
}

long AView::ClientHeightTwips() const {
    RECT r{};
    GetClientRect(Hwnd(), &r);
    return rt::PixelsToTwipsY(r.bottom);
}

void AView::CreateChildWindow() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExA(inst, kClass, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = Proc;
        wc.hInstance = inst;
        wc.hIcon = LoadIconA(inst, MAKEINTRESOURCEA(1));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kClass;
        RegisterClassExA(&wc);
    }
    HWND client = static_cast<HWND>(windows::MainWindow().MdiClient ? windows::MainWindow().MdiClient() : nullptr);
    if (!client) rt::Raise(rt::errObjectNotSet);
    MDICREATESTRUCTA mcs{};
    mcs.szClass = kClass;
    mcs.szTitle = kDesignCaption;
    mcs.hOwner = inst;
    mcs.x = CW_USEDEFAULT;
    mcs.y = CW_USEDEFAULT;
    mcs.cx = rt::TwipsToPixelsX(kDesignWidth);
    mcs.cy = rt::TwipsToPixelsY(kDesignHeight);
    mcs.style = WS_CLIPCHILDREN;
    mcs.lParam = reinterpret_cast<LPARAM>(this);
    HWND hwnd = reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    if (!hwnd) rt::Raise(rt::errOutOfMemory);
    SetHwnd(hwnd);
    // The MDI client shows a new child at once; it stays hidden until MakeNewViewer shows it
    // (a child made while another is maximised stays as the client made it).
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_MAXIMIZE)) ShowWindow(hwnd, SW_HIDE);
}

void AView::CreateControls() {
    HWND hwnd = Hwnd();
    drive_.Create(hwnd, IDC_DRIVE1, false);
    dir_.Create(hwnd, IDC_DIR1, false);
    RECT listPlace{rt::TwipsToPixelsX(30), rt::TwipsToPixelsY(2490), rt::TwipsToPixelsX(30 + 2055),
                   rt::TwipsToPixelsY(2490 + 2565)};
    list_.Create(hwnd, IDC_LISTVIEW1, listPlace);
    if (list_.Hwnd()) rt::ApplyFont(list_.Hwnd(), rt::DesignFont());
    splitBar_.Create(hwnd, IDC_SPLITBAR);
    splitBar_.SetBevels(rt::Panel3D::BevelRaised, rt::Panel3D::BevelNone, 1);
    splitBar_.SetCursorShape(IDC_SIZEWE);
    splitBar_.MouseDown = [this](int, int, long x, long) { SplitBar_MouseDown(x); };
    splitBar_.MouseMove = [this](int, int, long x, long) { SplitBar_MouseMove(x); };
    splitBar_.MouseUp = [this](int, int, long, long) { SplitBar_MouseUp(); };
    dragLine_.Create(hwnd, IDC_DRAGLINE);
    fileInfo_.Create(hwnd, IDC_FILEINFO, false);
    fileInfo_.SetBevels(rt::Panel3D::BevelRaised, rt::Panel3D::BevelNone, 1);
    fileInfo_.SetAlignment(rt::Panel3D::AlignLeftTop);
    rt::ApplyFont(fileInfo_.Handle(), rt::DesignFont());
    CreateInfoPanelControls();
    view_ = CreateViewPane(hwnd);
    if (view_->Created()) rt::MoveInTwips(view_->Hwnd(), 2250, 1290, 2805, 2775);
    picker_ = std::make_unique<picking::Picker>(*this, *view_);
    commands_ = std::make_unique<ViewCommands>(*view_);
    navigator_ = std::make_unique<navigation::Navigator>(drive_, dir_, list_, *picker_);
    ConnectParts();
    // The controls that the program's colours and fonts reach.
    listControl_.SetHandle(list_.Hwnd());
    AddControl(listControl_);
    viewControl_ = std::make_unique<ViewPaneControl>(*view_);
    AddControl(*viewControl_);
}

void AView::ConnectParts() {
    drive_.Change = [this] { navigator_->Drive1_Change(); };
    dir_.Change = [this] { navigator_->Dir1_Change(); };
    list_.DirectoryPath = [this] { return dir_.Path(); };
    list_.SetStatusText = [](const std::string& text) { windows::SetStatusText(text); };
    list_.SetCountPanes = [](const std::string& files, const std::string& bytes) {
        windows::SetCountPanes(files, bytes);
    };
    list_.View().OnItemClick = [this](int) { navigator_->ListView1_Click(); };
    list_.View().OnItemDoubleClick = [this](int) { navigator_->ListView1_DblClick(); };
    navigator_->Launch = [](const std::string& file) { core::Launcher(file); };
    auto findDescription = [](const std::string& extension) -> std::optional<std::string> {
        const core::Class1* entry = core::Reg_Collection().Find(extension);
        if (!entry) return std::nullopt;
        return entry->FileAssociation;
    };
    list_.Catalogue.Find = findDescription;
    list_.Catalogue.Add = [](const std::string& extension, const std::string& description) {
        core::Class1 entry;
        entry.FileAssociation = description;
        entry.FileExt = extension;
        if (!core::Reg_Collection().Contains(extension)) core::Reg_Collection().Add(entry, extension);
    };
    picker_->FindDescription = findDescription;
    picker_->CurrentViewFont = [] {
        picking::ViewFont font;
        if (core::UseFixed) {
            font.name = core::FixedFontName;
            font.size = core::FixedFontSize;
            font.bold = core::FixedFontBold != 0;
        } else {
            font.name = core::DisplayFontName;
            font.size = core::DisplayFontSize;
            font.bold = core::DisplayFontBold != 0;
        }
        return font;
    };
    navigator_->EnableSelectionTimer = [this](bool on) { EnableSelectionTimer(on); };
    navigator_->ShowInFullScreen = [this] { PassFileToFullScreen(); };
    view_->FileChange = [this] { picker_->TheView_FileChange(); };
    view_->LoadError = [this](short code) { picker_->TheView_LoadError(code); };
    view_->ViewerNotFount = [this](short kind) { picker_->TheView_ViewerNotFount(kind); };
    view_->Error = [this](const picking::ViewError& e) { picker_->TheView_Error(e.number); };
    view_->FindResult = [this](short result) { picker_->TheView_FindResult(result); };
    view_->StateChange = [this] { picker_->TheView_StateChange(); };
    ConnectCommands();
}

void AView::Form_Load() {
    int step = 0;
    try {
        CreateChildWindow();
        CreateControls();
        // [0] The pictures are drawn on their panels' colour.
        core::SetColors(*this);
        core::InitFixedFont(*this);
        step = 1;
        SendDlgItemMessageA(fileInfo_.Handle(), IDC_SHOWHEX, BM_SETCHECK, BST_UNCHECKED, 0);
        viewerSlot_ = core::ActiveViewer;
        step = 2;
        navigator_->frmDontSelect = false;
        ConfigureListView();
        ApplyViewFont();
        core::Get_Private_INI(core::SettingDirectory);
        step = 23;
        for (int attempt = 0;; ++attempt) {
            try {
                drive_.SetDrive(core::LastDirectory);
                dir_.SetPath(core::LastDirectory);
                break;
            } catch (const rt::RuntimeError& e) {
                bool missing = e.Number() == rt::errDeviceUnavailable || e.Number() == rt::errPathNotFound;
                if (!missing || attempt > 0) throw;
                core::LastDirectory = rt::App::Path();  // a drive or directory that has gone
            }
        }
        step = 244;
        core::Get_Private_INI(core::SettingViewerCoordinate);
        core::Get_Private_INI(core::SettingDeletes);
        step = 3;
        PlaceAtStart();
        step = 4;
        SetDlgItemTextA(fileInfo_.Handle(), IDC_PRINT, core::UseApp ? "Normal &Print" : "Quick &Print");
        size_t switchAt = core::FileToOpen.find(" /M");
        fullScreenStart_ = switchAt != std::string::npos;
        startFile_ = fullScreenStart_ ? core::FileToOpen.substr(0, switchAt) : core::FileToOpen;
        if (core::Full) fullScreenStart_ = true;
        step = 5;
        core::FileToOpen.clear();
        rt::MoveInTwips(dragLine_.Handle(), 0, 0, kDragLineDesignWidth, ClientHeightTwips());
        dragLine_.SetVisible(false);
        minPaneWidth_ = 5 * rt::PlaceInTwips(dragLine_.Handle()).Width;
        dragging_ = false;
        panes_.ClientHeight = ClientHeightTwips();
        step = 6;
        if (!core::Deletes) {
            ShowWindow(InfoControl(IDC_DELETEFILE), SW_HIDE);
            if (windows::MainWindow().HideDeleteMenuItem) windows::MainWindow().HideDeleteMenuItem();
        }
        SendDlgItemMessageA(fileInfo_.Handle(), IDC_SHOWHEX, BM_SETCHECK, BST_UNCHECKED, 0);
        layoutReady_ = true;
        step = 8;
        SetTimer(Hwnd(), kTimer2, 1, nullptr);
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, core::LocationWithStep("AView:Form_Load", step));
    }
}

void AView::ApplyViewFont() {
    // A face never chosen leaves the control's own font.
    if (core::UseFixed) {
        if (core::FixedFontName.empty()) return;
        view_->SetFontName(core::FixedFontName);
        view_->SetFontSize(core::FixedFontSize);
        view_->SetFontBold(core::FixedFontBold != 0);
    } else {
        if (core::DisplayFontName.empty()) return;
        view_->SetFontName(core::DisplayFontName);
        view_->SetFontSize(core::DisplayFontSize);
        view_->SetFontBold(core::DisplayFontBold != 0);
    }
}

void AView::PlaceAtStart() {
    const core::WindowPosition& p = core::ViewerPosition;
    if (p.Height == 0) {
        maximizeAtShow_ = true;
        return;
    }
    if (p.Height == -1) {
        Move(Left(), Top(), 7700, 5200);
        return;
    }
    bool otherViewer = false;
    for (rt::Form* f : rt::Forms().Snapshot()) {
        if (f != this && f->Tag.compare(0, 8, "FileView") == 0) otherViewer = true;
    }
    if (!otherViewer) {
        // Fitted into the frame's client area as it is now, which may be
        // smaller than when the place was saved.
        RECT client{};
        if (Hwnd() && GetParent(Hwnd())) GetClientRect(GetParent(Hwnd()), &client);
        const windows::TwipsSize size = windows::FitIntoClient(
            p.Width, p.Height, rt::PixelsToTwipsX(client.right), rt::PixelsToTwipsY(client.bottom));
        Move(0, 0, size.width, size.height);
    } else {
        rt::DoEvents();
    }
}

bool AView::OtherChildShown() const {
    HWND client = GetParent(Hwnd());
    for (HWND w = client ? GetWindow(client, GW_CHILD) : nullptr; w; w = GetWindow(w, GW_HWNDNEXT))
        if (w != Hwnd() && IsWindowVisible(w)) return true;
    return false;
}

bool AView::PanesLaidOut() const { return (GetWindowLongA(dir_.Handle(), GWL_STYLE) & WS_VISIBLE) != 0; }

void AView::Show() {
    // Showing the frame's first window changes the frame as well (a maximised
    // one puts its buttons on the frame's menu bar and its name in the frame's
    // caption) and its first layout moves every pane: the frame, which shows
    // nothing else yet, is drawn once, when all of it stands.
    std::optional<DrawingHeld> frameHeld;
    HWND frame = Hwnd() ? GetAncestor(Hwnd(), GA_ROOT) : nullptr;
    if (frame && frame != Hwnd() && IsWindowVisible(frame) && !OtherChildShown()) frameHeld.emplace(frame);
    if (maximizeAtShow_ && Hwnd()) {
        maximizeAtShow_ = false;
        ShowWindow(Hwnd(), SW_SHOWMAXIMIZED);
    }
    rt::WinForm::Show();
    // Shown at the size it already had, the window gets no WM_SIZE: its first layout runs here.
    if (!PanesLaidOut()) Form_Resize();
}

void AView::Form_Unload() {
    KillTimer(Hwnd(), kTimer1);
    KillTimer(Hwnd(), kTimer2);
    core::LastDirectory = dir_.Path();
    core::Update_Private_INI(core::SettingDirectory);
    core::ActiveViewer = 0;
    windows::WindowState state = IsIconic(Hwnd())  ? windows::WindowState::Minimized
                                 : IsZoomed(Hwnd()) ? windows::WindowState::Maximized
                                                    : windows::WindowState::Normal;
    core::ViewerPosition = windows::SavedPlace(state, Left(), Top(), Height(), Width());
    core::Update_Private_INI(core::SettingViewerCoordinate);
    core::EmptyViewerSlot(viewerSlot_);
}

void AView::Form_Activate() {
    // The MDI client activates the new child while it is being created, before
    // the load has taken its slot from ActiveViewer; that activation is not the window's.
    // It may also pass its activation to a child it is destroying: an unloaded window is no viewer.
    if (Loading() || !IsLoaded()) return;
    core::ActiveViewer = static_cast<int16_t>(viewerSlot_);
    windows::SetCountPanes(rt::Format(list_.FileCount, "#,##0"),
                           rt::Format(static_cast<double>(list_.TotalBytes), "#,##0"));
}

// ---- pane layout and split bar ----

void AView::pResize() { Form_Resize(); }

void AView::Form_Resize() {
    if (!layoutReady_ || IsIconic(Hwnd())) return;
    try {
        layoutReady_ = false;
        // The first layout of a shown window places and shows every pane: it is drawn when they all stand.
        std::optional<DrawingHeld> held;
        if (IsWindowVisible(Hwnd()) && !PanesLaidOut()) held.emplace(Hwnd());
        panes_.ClientWidth = ClientWidthTwips();
        panes_.ClientHeight = ClientHeightTwips();
        panes_.FileInfoOn = core::FileInfo;
        LayoutPanes(panes_);
        ApplyLayout();
        rt::MoveInTwips(dragLine_.Handle(), 0, 0, kDragLineDesignWidth, panes_.ClientHeight);
        dragLine_.SetVisible(false);
        minPaneWidth_ = 5 * rt::PlaceInTwips(dragLine_.Handle()).Width;
        ShowPanes();
        layoutReady_ = true;
    } catch (const rt::RuntimeError& e) {
        layoutReady_ = true;
        core::FailUnexpected(e, "Aview:Form_Resize");
    }
}

void AView::ApplyLayout() {
    const PaneState& s = panes_;
    // The drop-down list's window holds its list too.
    rt::MoveInTwips(drive_.Handle(), 30, 30, s.LeftPaneWidth, 315 * 8);
    rt::MoveInTwips(dir_.Handle(), 30, 360, s.LeftPaneWidth, 2055);
    if (list_.Hwnd()) rt::MoveInTwips(list_.Hwnd(), 30, s.ListTop, s.LeftPaneWidth, s.ListHeight);
    rt::MoveInTwips(splitBar_.Handle(), s.SplitLeft, 0, s.SplitWidth, s.ClientHeight);
    if (s.FileInfoOn) rt::MoveInTwips(fileInfo_.Handle(), s.ViewLeft, 0, s.ViewWidth, s.FileInfoHeight);
    if (view_->Created()) rt::MoveInTwips(view_->Hwnd(), s.ViewLeft, s.ViewTop, s.ViewWidth, s.ViewHeight);
}

void AView::ShowPanes() {
    ShowWindow(drive_.Handle(), SW_SHOW);
    ShowWindow(dir_.Handle(), SW_SHOW);
    if (list_.Hwnd()) ShowWindow(list_.Hwnd(), SW_SHOW);
    if (panes_.FileInfoOn) ShowWindow(fileInfo_.Handle(), SW_SHOW);
    if (view_->Created()) view_->SetVisible(true);
    ShowWindow(splitBar_.Handle(), SW_SHOW);
}

void AView::SplitBar_MouseDown(long x) {
    dragging_ = true;
    if (view_->Created()) view_->SetVisible(false);
    if (core::FileInfo) ShowWindow(fileInfo_.Handle(), SW_HIDE);
    dragLineLeft_ = x + panes_.SplitLeft;
    rt::MoveInTwips(dragLine_.Handle(), dragLineLeft_, 0, kDragLineDesignWidth, ClientHeightTwips());
    dragLine_.SetVisible(true);
}

void AView::SplitBar_MouseMove(long x) {
    if (!dragging_) return;
    dragLineLeft_ = DragLinePosition(x + panes_.SplitLeft, ClientWidthTwips(), minPaneWidth_);
    rt::MoveInTwips(dragLine_.Handle(), dragLineLeft_, 0, kDragLineDesignWidth, ClientHeightTwips());
}

void AView::SplitBar_MouseUp() {
    if (!dragging_) return;
    try {
        dragLine_.SetVisible(false);
        panes_.ClientWidth = ClientWidthTwips();
        panes_.ClientHeight = ClientHeightTwips();
        panes_.FileInfoOn = core::FileInfo;
        DropSplit(panes_, dragLineLeft_);
        ApplyLayout();
        if (panes_.FileInfoOn) ShowWindow(fileInfo_.Handle(), SW_SHOW);
        if (view_->Created()) view_->SetVisible(true);
        dragging_ = false;
    } catch (const rt::RuntimeError& e) {
        dragging_ = false;
        core::FailUnexpected(e, "Tarvel:SplitBar_MouseUp");
    }
}

void AView::pColor() {
    try {
        core::SetColors(*this);
        InvalidateRect(Hwnd(), nullptr, TRUE);
        UpdateWindow(Hwnd());
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "AView:pColor");
    }
}

void AView::pTheViewFontChange() { commands_->pTheViewFontChange(); }

// ---- window procedure ----

LRESULT CALLBACK AView::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* mcs = static_cast<MDICREATESTRUCTA*>(cs->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, mcs ? mcs->lParam : 0);
        if (mcs && mcs->lParam) reinterpret_cast<AView*>(mcs->lParam)->SetHwnd(hwnd);
    }
    auto* self = reinterpret_cast<AView*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // A window object that has let go of its window (it is being destroyed
    // after its unload) handles nothing more: no activation counts then.
    if (!self || !self->Hwnd()) return DefMDIChildProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        return DefMDIChildProcA(hwnd, msg, wParam, lParam);
    }
    return self->HandleMessage(msg, wParam, lParam);
}

LRESULT AView::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = Hwnd() ? Hwnd() : nullptr;
    LRESULT reflected = 0;
    if (hwnd && rt::ReflectToChild(msg, wParam, lParam, reflected)) return reflected;
    switch (msg) {
        case WM_SIZE: {
            LRESULT r = DefMDIChildProcA(hwnd, msg, wParam, lParam);
            Form_Resize();
            return r;
        }
        case WM_MDIACTIVATE:
            if (reinterpret_cast<HWND>(lParam) == hwnd) Form_Activate();
            // Keys held here come up in the window that is activated instead.
            if (reinterpret_cast<HWND>(wParam) == hwnd && navigator_) navigator_->KeyUp();
            break;
        case WM_TIMER:
            if (wParam == kTimer2) {
                KillTimer(hwnd, kTimer2);
                DeferredStart();
                return 0;
            }
            if (wParam == kTimer1) {
                navigator_->Timer1_Timer();
                return 0;
            }
            break;
        case WM_COMMAND:
            if (lParam) {
                OnPanelCommand(LOWORD(wParam), HIWORD(wParam));
                return 0;
            }
            break;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item && item->CtlType == ODT_STATIC) {
                PaintIcon(item->hDC, item->rcItem);
                HICON icon = item->CtlID == IDC_PICTUREICON ? shownIcon_.Get()
                             : item->CtlID == IDC_PICTURE1  ? quickViewIcon_.Get()
                                                            : forceFormatIcon_.Get();
                if (icon) {
                    int x = (item->rcItem.right - item->rcItem.left - 32) / 2;
                    int y = (item->rcItem.bottom - item->rcItem.top - 32) / 2;
                    DrawIconEx(item->hDC, x, y, icon, 32, 32, 0, nullptr, DI_NORMAL);
                }
                return TRUE;
            }
            break;
        }
        case WM_SETCURSOR:
            if (HIWORD(lParam) == WM_MOUSEMOVE) SetHint(reinterpret_cast<HWND>(wParam));
            break;
        case windows::kPreviewKeyMessage:
            if (!navigator_) return 0;
            if (wParam) navigator_->KeyDown();
            else navigator_->KeyUp();
            return 0;
        case WM_CLOSE:
            Unload();
            return 0;
        case WM_DESTROY:
            NoteDestroyed();
            break;
    }
    return DefMDIChildProcA(hwnd, msg, wParam, lParam);
}

void AView::PaintIcon(HDC dc, const RECT& r) {
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &r, face);
}

}  // namespace aview
