#include "windows/aview/view_pane.h"

#include "control/ztview_client.h"

#include "platform/app.h"
#include "platform/controls/control_window.h"
#include "platform/controls/ui_font.h"
#include "platform/win_handles.h"

namespace aview {

namespace {

constexpr const char* kPlaceholderClass = "TarvelViewPane";

// Without the control's file: a sunken white pane that shows the name of the
// file it holds, and raises FileChange for every file it is given.
class PlaceholderPane : public ViewPane {
public:
    explicit PlaceholderPane(HWND parent) {
        rt::RegisterControlClass(kPlaceholderClass, Proc, nullptr, CS_HREDRAW | CS_VREDRAW);
        hwnd_ = CreateWindowExA(WS_EX_CLIENTEDGE, kPlaceholderClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 10, 10,
                                parent, nullptr, GetModuleHandleA(nullptr), this);
    }
    ~PlaceholderPane() override {
        if (hwnd_ && IsWindow(hwnd_)) {
            SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
            DestroyWindow(hwnd_);
        }
    }
    HWND Hwnd() const override { return hwnd_; }
    std::string FileName() override { return fileName_; }
    void SetFileName(const std::string& path) override {
        fileName_ = path;
        InvalidateRect(hwnd_, nullptr, TRUE);
        if (!path.empty() && FileChange) FileChange();
    }
    int16_t Typecode() override { return typecode_; }
    void SetTypecode(int16_t code) override { typecode_ = code; }
    long FileType() override { return typecode_ == 0 ? 1 : typecode_; }
    void SetAction(long) override {}
    void SetFontName(const std::string&) override {}
    void SetFontSize(float) override {}
    void SetFontBold(bool) override {}
    void SetVisible(bool visible) override { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
    void SetSelectAll(int) override {}
    void SetCopySelected(int) override {}
    void SetFindFlagA(bool) override {}
    void SetFindFlagB(bool) override {}
    void SetFindTextA(const std::string&) override {}
    void SetFindTextB(const std::string&) override {}
    void SetBackColor(int32_t) override {}
    void SetFillColor(int32_t) override {}
    void SetForeColor(int32_t) override {}
    void SetTextColor(int32_t) override {}
    void Refresh() override { InvalidateRect(hwnd_, nullptr, TRUE); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NCCREATE) rt::AttachControlObject<PlaceholderPane>(hwnd, lParam);
        auto* self = rt::ControlObject<PlaceholderPane>(hwnd);
        if (self && msg == WM_PAINT) {
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(hwnd, &ps);
            RECT r{};
            GetClientRect(hwnd, &r);
            FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
            rt::ScopedSelectObject font(dc, rt::DesignFont());
            SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            InflateRect(&r, -6, -4);
            DrawTextA(dc, self->fileName_.c_str(), -1, &r, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_PATH_ELLIPSIS);
            EndPaint(hwnd, &ps);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
    std::string fileName_;
    int16_t typecode_ = 0;
};

// The viewer control ZtView32, its events passed on as the pane's.
class ControlPane : public ViewPane {
public:
    explicit ControlPane(std::unique_ptr<ztview::ZtViewClient> view) : view_(std::move(view)) {
        view_->FileChange = [this] { if (FileChange) FileChange(); };
        view_->LoadError = [this](short code) { if (LoadError) LoadError(code); };
        view_->ViewerNotFount = [this](short kind) { if (ViewerNotFount) ViewerNotFount(kind); };
        view_->Error = [this](const ztview::ZtViewError& e) { if (Error) Error(e.number); };
        view_->FindResult = [this](short result) { if (FindResult) FindResult(result); };
        view_->StateChange = [this] { if (StateChange) StateChange(); };
    }
    HWND Hwnd() const override { return view_->Hwnd(); }
    std::string FileName() override { return view_->FileName(); }
    void SetFileName(const std::string& path) override { view_->SetFileName(path); }
    int16_t Typecode() override { return view_->Typecode(); }
    void SetTypecode(int16_t code) override { view_->SetTypecode(code); }
    long FileType() override { return view_->FileType(); }
    void SetAction(long action) override { view_->SetAction(action); }
    void SetFontName(const std::string& name) override { view_->SetFontName(name); }
    void SetFontSize(float size) override { view_->SetFontSize(size); }
    void SetFontBold(bool bold) override { view_->SetFontBold(bold); }
    void SetVisible(bool visible) override { view_->SetVisible(visible); }
    void SetSelectAll(int value) override { view_->SetSelectAll(value); }
    void SetCopySelected(int value) override { view_->SetCopySelected(value); }
    void SetFindFlagA(bool value) override { view_->SetFindFlagA(value); }
    void SetFindFlagB(bool value) override { view_->SetFindFlagB(value); }
    void SetFindTextA(const std::string& text) override { view_->SetFindTextA(text); }
    void SetFindTextB(const std::string& text) override { view_->SetFindTextB(text); }
    void SetBackColor(int32_t colour) override { view_->SetBackColor(colour); }
    void SetFillColor(int32_t colour) override { view_->SetFillColor(colour); }
    void SetForeColor(int32_t colour) override { view_->SetForeColor(colour); }
    void SetTextColor(int32_t colour) override { view_->SetTextColor(colour); }
    void Refresh() override { view_->Refresh(); }

private:
    std::unique_ptr<ztview::ZtViewClient> view_;
};

}  // namespace

std::unique_ptr<ViewPane> CreateViewPane(HWND parent) {
    auto control = std::make_unique<ztview::ZtViewClient>(parent, rt::App::Path() + "\\ZtView32.OCX");
    if (control->Created()) return std::make_unique<ControlPane>(std::move(control));
    return std::make_unique<PlaceholderPane>(parent);
}

}  // namespace aview
