#include "windows/aview/view_pane.h"

#include "windows/ztview/ztview_client.h"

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

}  // namespace

std::unique_ptr<ViewPane> CreateViewPane(HWND parent) {
    auto control = std::make_unique<ztview::ZtViewClient>(parent, rt::App::Path() + "\\ZtView32.OCX");
    if (control->Created()) return control;
    return std::make_unique<PlaceholderPane>(parent);
}

}  // namespace aview
