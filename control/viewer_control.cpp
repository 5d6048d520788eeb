#include "control/viewer_control.h"

#include <commdlg.h>
#include <windowsx.h>

#include <cstring>

#include "control/file_kind_detection.h"
#include "control/file_probe_win.h"
#include "control/database_view/table_source.h"
#include "control/find_dialog.h"
#include "control/hex_view.h"
#include "control/kind_modules.h"
#include "control/load_errors.h"
#include "control/module_view.h"
#include "control/own_views/own_views.h"
#include "control/worksheet_grid/worksheet_grid_view.h"
#include "modules/common/child_modules.h"
#include "modules/common/file_types.h"
#include "modules/common/view_messages.h"
#include "platform/win_handles.h"

namespace ztview {

namespace {

// Posted to itself: push a changed font to the view once the member assignments are done.
constexpr UINT ZTM_APPLYFONT = ZTM_LAST + 1;

constexpr int kErrorInvalidProperty = 380;
constexpr int kErrorPrinter = 482;

COLORREF ResolveColor(DWORD ole) {
    if (ole & 0x80000000u) return GetSysColor(static_cast<int>(ole & 0xFF));
    return ole & 0xFFFFFF;
}

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
    if (size == 0 || buffer == 0) return static_cast<LRESULT>(text.size());
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(reinterpret_cast<char*>(buffer), text.data(), n);
    reinterpret_cast<char*>(buffer)[n] = 0;
    return static_cast<LRESULT>(text.size());
}

std::string TextArg(LPARAM lp) { return lp ? std::string(reinterpret_cast<const char*>(lp)) : std::string(); }

int CALLBACK FaceFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// A face the control can show: one that the system lists, or one that a font
// created by that name really gets (the stock faces, which some systems do not list).
bool FontFaceExists(const std::string& face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, face.c_str());
    bool found = false;
    rt::ScopedReleaseDC dc(nullptr);
    EnumFontFamiliesExA(dc.Get(), &lf, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
    if (found) return true;
    rt::ScopedGdiObj<HFONT> font(CreateFontIndirectA(&lf));
    if (!font.Get()) return false;
    char got[LF_FACESIZE] = {};
    {
        rt::ScopedSelectObject sel(dc.Get(), font.Get());
        GetTextFaceA(dc.Get(), LF_FACESIZE, got);
    }
    return lstrcmpiA(got, face.c_str()) == 0;
}

}  // namespace

bool RegisterControlClass(HINSTANCE module) {
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = ViewerControl::WndProc;
    wc.hInstance = module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kControlClassName;
    if (RegisterClassA(&wc)) return true;
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterControlClass(HINSTANCE module) { UnregisterClassA(kControlClassName, module); }

ViewerControl::~ViewerControl() {
    *alive_ = false;
    view_.reset();
    modules_.clear();  // after the view, whose window class lives in its module
}

COLORREF ViewerControl::TextColor() const { return ResolveColor(colors_[kTextColor]); }
COLORREF ViewerControl::BackColor() const { return ResolveColor(colors_[kBackColor]); }

void ViewerControl::SelectionChanged(bool) { Raise(ZTE_STATECHANGE); }

void ViewerControl::ReportError(int number, const char* description) { Raise(ZTE_ERROR, number, description); }

void ViewerControl::Raise(int id, int code, const char* description) {
    if (!sink_) return;
    ZtViewEvent e{};
    e.id = id;
    e.code = code;
    e.description = description ? description : "";
    sink_(sinkContext_, &e);
}

void ViewerControl::RaiseMouseMove(WPARAM keys, LPARAM point) {
    if (!sink_) return;
    ZtViewEvent e{};
    e.id = ZTE_MOUSEMOVE;
    e.button = ((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) | ((keys & MK_MBUTTON) ? 4 : 0);
    e.shift = ((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0);
    rt::ScopedReleaseDC dc(hwnd_);
    e.x = MulDiv(GET_X_LPARAM(point), 1440, GetDeviceCaps(dc.Get(), LOGPIXELSX));
    e.y = MulDiv(GET_Y_LPARAM(point), 1440, GetDeviceCaps(dc.Get(), LOGPIXELSY));
    e.description = "";
    sink_(sinkContext_, &e);
}

void ViewerControl::Redraw() { RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); }

void ViewerControl::CloseView() {
    if (!view_) return;
    auto view = std::move(view_);  // a message sent while it goes finds no view
    view.reset();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

ViewerControl::ModuleLoad ViewerControl::LoadModule(const char* fileName, HMODULE& module) {
    auto known = modules_.find(fileName);
    if (known != modules_.end()) {
        module = known->second.Get();
        return ModuleLoad::Loaded;
    }
    HMODULE self = zt::ThisModule();
    std::string path = zt::ModuleDirectory(self) + fileName;
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return ModuleLoad::Missing;
    module = zt::LoadChildModule(self, fileName);
    if (!module) return ModuleLoad::Failed;
    modules_.emplace(fileName, rt::ScopedLibrary(module));
    return ModuleLoad::Loaded;
}

void ViewerControl::Load(const std::string& path) {
    const unsigned generation = ++generation_;
    std::shared_ptr<bool> alive = alive_;
    CloseView();
    fileName_ = path;
    fileType_ = 0;
    if (path.empty()) return;  // the file is let go

    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Raise(ZTE_LOADERROR, kLoadFileNotFound);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Raise(ZTE_LOADERROR, kLoadDirectory);

    int kind = typecode_;
    if (kind == zt::ztAuto) {
        DiskFileProbe probe(path);
        if (!probe.ok()) return Raise(ZTE_LOADERROR, kLoadFileNotFound);
        kind = DetectFileType(probe, path);
    }
    fileType_ = kind;

    KindModule route = HasOwnView(kind)          ? KindModule{ViewRoute::Own, nullptr}
                       : ServesTableKind(kind) ? KindModule{ViewRoute::Table, nullptr}
                                               : ModuleForKind(kind);
    HMODULE module = nullptr;
    if (route.route == ViewRoute::NoViewer) return Raise(ZTE_VIEWERNOTFOUNT, kind);
    if (route.moduleFile) {
        switch (LoadModule(route.moduleFile, module)) {
            case ModuleLoad::Missing: return Raise(ZTE_VIEWERNOTFOUNT, kind);
            case ModuleLoad::Failed: return Raise(ZTE_LOADERROR, kLoadNoModule);
            case ModuleLoad::Loaded: break;
        }
    }

    loading_ = true;
    loadErrors_.clear();
    std::unique_ptr<KindView> view;
    switch (route.route) {
        case ViewRoute::Hex: view = HexView::Create(*this); break;
        case ViewRoute::Own: view = CreateOwnView(*this, kind); break;
        case ViewRoute::ViewWindow: view = ModuleView::Create(*this, kind); break;
        case ViewRoute::Table: view = WorksheetGridView::CreateForTable(*this, kind); break;
        case ViewRoute::Worksheet:
            view = WorksheetGridView::Create(*this, module, kind);
            if (!view) {
                loading_ = false;
                return Raise(ZTE_VIEWERNOTFOUNT, kind);
            }
            break;
        case ViewRoute::NoViewer: break;
    }
    if (!*alive || generation != generation_) return;
    if (!view || !view->Window()) {
        loading_ = false;
        int code = LoadErrorFromModuleErrors(loadErrors_, kind);
        return Raise(ZTE_LOADERROR, code ? code : kLoadNoWindow);
    }
    view_ = std::move(view);
    OpenOutcome outcome = view_->Open(path, kind);
    if (!*alive || generation != generation_) return;
    loading_ = false;
    std::vector<int> errors = std::move(loadErrors_);
    loadErrors_.clear();
    if (!outcome.shown) {
        CloseView();
        int code = outcome.loadError ? outcome.loadError : LoadErrorFromModuleErrors(errors, kind);
        return Raise(ZTE_LOADERROR, code ? code : kLoadUnsupported);
    }
    if (fontPending_) ApplyPendingFont();
    // The view is shown once it holds the file: under Wine every change to a
    // shown window's frame (its scroll bars coming and going as it learns the
    // file) is drawn at once.
    ShowWindow(view_->Window(), SW_SHOW);
    Raise(ZTE_FILECHANGE);
    // Errors a module reported although it showed the file.
    for (int code : errors) {
        if (!*alive || generation != generation_) return;
        Raise(ZTE_ERROR, code, ModuleErrorDescription(code));
    }
}

void ViewerControl::RebuildFont() {
    rt::ScopedReleaseDC dc(nullptr);
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(fontSizeHundredths_, GetDeviceCaps(dc.Get(), LOGPIXELSY), 7200);
    lf.lfWeight = fontBold_ ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::strncpy(lf.lfFaceName, fontName_.c_str(), LF_FACESIZE - 1);
    logFont_ = lf;
}

void ViewerControl::ScheduleFontApply() {
    RebuildFont();
    if (!fontPending_) {
        fontPending_ = true;
        PostMessageA(hwnd_, ZTM_APPLYFONT, 0, 0);
    }
}

void ViewerControl::ApplyPendingFont() {
    fontPending_ = false;
    if (view_) view_->ApplyFont(logFont_);
}

void ViewerControl::RunFind(const std::string& text, bool matchCase) {
    if (!view_) return Raise(ZTE_FINDRESULT, 0);
    int result = view_->Find(text, matchCase);
    if (result == zt::VFIND_CLEARED) return;
    Raise(ZTE_FINDRESULT, result == zt::VFIND_FOUND ? 1 : 0);
}

void ViewerControl::StartFind() {
    if (!findText_[0].empty()) return RunFind(findText_[0], findFlag_[0]);
    ShowFindDialog(*this, findFlag_[0]);
}

void ViewerControl::Print(HDC printer) {
    if (!printer) return;
    if (!view_) {
        DeleteDC(printer);
        return;
    }
    view_->Print(printer);
}

void ViewerControl::DoAction(int action) {
    if (action == kActionPrint) {
        if (!view_) return;
        PRINTDLGA pd{};
        pd.lStructSize = sizeof pd;
        pd.hwndOwner = hwnd_;
        pd.Flags = PD_RETURNDC | PD_RETURNDEFAULT;
        BOOL ok = PrintDlgA(&pd);
        rt::ScopedGlobal devMode(pd.hDevMode), devNames(pd.hDevNames);
        if (!ok || !pd.hDC) return Raise(ZTE_ERROR, kErrorPrinter, "Printer error");
        Print(pd.hDC);
    } else if (action == kActionReset) {
        if (view_) view_->Stop();
    }
}

LRESULT ViewerControl::HandleMember(UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
        case ZTM_SETEVENTSINK:
            sink_ = reinterpret_cast<ZtEventSink>(wp);
            sinkContext_ = reinterpret_cast<void*>(lp);
            return 0;
        case ZTM_SETFILENAME: Load(TextArg(lp)); return 0;
        case ZTM_GETFILENAME: return CopyText(fileName_, wp, lp);
        case ZTM_SETTYPECODE: {
            int code = static_cast<short>(wp);
            if (!zt::IsValidFileType(code)) return kErrorInvalidProperty;
            typecode_ = code;
            return 0;
        }
        case ZTM_GETTYPECODE: return typecode_;
        case ZTM_GETFILETYPE: return fileType_;
        case ZTM_SETFONTNAME: {
            std::string face = TextArg(lp);
            if (!FontFaceExists(face)) return kErrorInvalidProperty;
            fontName_ = face;
            ScheduleFontApply();
            return 0;
        }
        case ZTM_GETFONTNAME: return CopyText(fontName_, wp, lp);
        case ZTM_SETFONTSIZE: {
            int hundredths = static_cast<int>(wp);
            if (hundredths <= 0 || hundredths > 204800) return kErrorInvalidProperty;
            fontSizeHundredths_ = hundredths;
            ScheduleFontApply();
            return 0;
        }
        case ZTM_GETFONTSIZE: return fontSizeHundredths_;
        case ZTM_SETFONTBOLD:
            fontBold_ = wp != 0;
            ScheduleFontApply();
            return 0;
        case ZTM_GETFONTBOLD: return fontBold_ ? -1 : 0;
        case ZTM_SETCOLOR:
            if (wp > kTextColor) return kErrorInvalidProperty;
            colors_[wp] = static_cast<DWORD>(lp);
            Redraw();
            return 0;
        case ZTM_GETCOLOR: return wp <= kTextColor ? static_cast<LRESULT>(colors_[wp]) : 0;
        case ZTM_SELECTALL:
            if (wp && view_) view_->SelectAll();
            return 0;
        case ZTM_COPYSELECTED:
            if (wp && view_) view_->Copy();
            return 0;
        case ZTM_SETACTION: {
            int action = static_cast<int>(wp);
            if (action < 0 || action > kActionReset) return kErrorInvalidProperty;
            action_ = action;
            DoAction(action);
            return 0;
        }
        case ZTM_GETACTION: return action_;
        case ZTM_SETFINDFLAG:
            findFlag_[wp ? 1 : 0] = lp != 0;
            return 0;
        case ZTM_SETFINDTEXT:
            findText_[wp ? 1 : 0] = TextArg(lp);
            if (wp) StartFind();  // FindTextB, the last member set, starts the search
            return 0;
        case ZTM_REFRESH:
            if (fontPending_) ApplyPendingFont();
            Redraw();
            return 0;
        case ZTM_PRINTTODC: Print(reinterpret_cast<HDC>(wp)); return 0;
        default: return 0;
    }
}

LRESULT CALLBACK ViewerControl::WndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_NCCREATE) {
        auto* self = new ViewerControl();
        self->hwnd_ = w;
        SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->RebuildFont();
    }
    auto* self = reinterpret_cast<ViewerControl*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (!self) return DefWindowProcA(w, m, wp, lp);
    if (m == WM_DESTROY) {
        self->sink_ = nullptr;  // nothing is raised while the window goes
        self->CloseView();
    }
    if (m == WM_NCDESTROY) {
        SetWindowLongPtrA(w, GWLP_USERDATA, 0);
        delete self;
        return DefWindowProcA(w, m, wp, lp);
    }
    return self->HandleMessage(m, wp, lp);
}

LRESULT ViewerControl::HandleMessage(UINT m, WPARAM wp, LPARAM lp) {
    if (m >= ZTM_FIRST && m < ZTM_LAST) return HandleMember(m, wp, lp);
    switch (m) {
        case ZTM_APPLYFONT:
            if (fontPending_) ApplyPendingFont();
            return 0;
        // Questions of the views and modules.
        case zt::VWM_GETFONT: return reinterpret_cast<LRESULT>(&logFont_);
        case zt::VWM_GETTEXTCOLOR: return static_cast<LRESULT>(TextColor());
        case zt::VWM_GETBACKCOLOR: return static_cast<LRESULT>(BackColor());
        case zt::VWM_WANTHSCROLL:
        case zt::VWM_WANTVSCROLL:
        case zt::VWM_CANSELECT: return 1;
        case zt::VWM_GETBORDER: return 0;
        // Their reports.
        case zt::VWM_SELCHANGED: Raise(ZTE_STATECHANGE); return 0;
        case zt::VWM_ERROR: {
            int code = static_cast<int>(wp);
            if (loading_) loadErrors_.push_back(code);
            else Raise(ZTE_ERROR, code, ModuleErrorDescription(code));
            return 0;
        }
        case zt::VWM_CELLSFILLED: return view_ ? view_->CellsFilled(wp, lp) : 1;
        case WM_MOUSEMOVE: RaiseMouseMove(wp, lp); return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            if (view_) SetFocus(view_->Window());
            return 0;
        case WM_DROPFILES: return SendMessageA(GetParent(hwnd_), WM_DROPFILES, wp, lp);
        case WM_SETFOCUS:
            if (view_) SetFocus(view_->Window());
            return 0;
        case WM_SIZE:
            if (view_) MoveWindow(view_->Window(), 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
            return 0;
        case WM_ERASEBKGND: {
            RECT rc{};
            GetClientRect(hwnd_, &rc);
            rt::ScopedGdiObj<HBRUSH> brush(CreateSolidBrush(BackColor()));
            FillRect(reinterpret_cast<HDC>(wp), &rc, brush);
            return 1;
        }
        default: return DefWindowProcA(hwnd_, m, wp, lp);
    }
}

}  // namespace ztview
