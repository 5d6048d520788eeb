#include "windows/mainform/status_bar.h"

#include <algorithm>

#include "core/error_report.h"
#include "core/slots/window_helpers.h"
#include "platform/controls/control_window.h"
#include "platform/controls/ui_font.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/win_handles.h"

namespace mainform {

namespace {

constexpr const char* kAreaClass = "TarvelStatusArea";
constexpr long kBarHeight = 330;
constexpr int kImageId = 200, kStatusId = 201, kFirstPaneId = 210;

struct PaneShape {
    int index;
    long left, width;
    const char* hint;
};

// Left to right the panes run 4, 5, 0, 1, 3, 2.
const PaneShape kPanes[] = {
    {4, 4110, 705, "Number of files in directory"},
    {5, 4830, 885, "Size of files in directory in bytes"},
    {0, 5730, 915, "Percent of Memory in use"},
    {1, 6660, 855, "Available physical memory in bytes"},
    {3, 7530, 855, "Virtual address space accessible to a process in MBytes"},
    {2, 8400, 855, "Available space in the paging file in Kbytes"},
};

}  // namespace

void StatusLabel::SetCaption(const std::string& text) {
    rt::WinControl::SetCaption(text);
    if (Changed) Changed();
    if (Hwnd() && IsWindow(Hwnd())) UpdateWindow(Hwnd());  // progress texts show during long work
}

void StatusBar::Create(HWND frame, rt::Form& owner) {
    rt::RegisterControlClass(kAreaClass, Proc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    HINSTANCE inst = GetModuleHandleA(nullptr);
    area_ = CreateWindowExA(0, kAreaClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 100,
                            rt::TwipsToPixelsRoundY(kBarHeight), frame, nullptr, inst, this);
    HFONT bold = rt::DesignFont(true);
    HWND image = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, 0, 0, 10, 10,
                                 area_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kImageId)), inst, nullptr);
    rt::MoveInTwips(image, -30, -30, 555, 360);
    image3_.SetHandle(image);
    HWND status = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_LEFTNOWORDWRAP |
                                                     SS_CENTERIMAGE | SS_NOTIFY | SS_NOPREFIX,
                                  0, 0, 10, 10, area_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusId)), inst,
                                  nullptr);
    rt::MoveInTwips(status, 540, -30 + 15, 3555, 315);
    rt::ApplyFont(status, bold);
    status_.SetHandle(status);
    status_.Tag = "NoColor";
    for (const PaneShape& p : kPanes) {
        HWND pane = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTER | SS_CENTERIMAGE |
                                                       SS_NOTIFY | SS_NOPREFIX,
                                    0, 0, 10, 10, area_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstPaneId + p.index)), inst,
                                    nullptr);
        rt::MoveInTwips(pane, p.left, -30 + 15, p.width, 315);
        rt::ApplyFont(pane, bold);
        panes_[static_cast<size_t>(p.index)].SetHandle(pane);
        panes_[static_cast<size_t>(p.index)].Tag = "NoColor";
        panes_[static_cast<size_t>(p.index)].Changed = [this] { FitPanes(); };
    }
    picture2_.SetHandle(area_);
    picture2_.Tag = "NoColor";
    image3_.Tag = "NoColor";
    owner.AddControl(picture2_);
    owner.AddControl(image3_);
    owner.AddControl(status_);
    for (StatusLabel& pane : panes_) owner.AddControl(pane);
}

void StatusBar::FitPanes() {
    // The text's room inside a centred label with a border.
    constexpr int kMargin = 8;
    int x = rt::TwipsToPixelsRoundX(kPanes[0].left);
    const int gap = rt::TwipsToPixelsRoundX(kPanes[1].left) - x - rt::TwipsToPixelsRoundX(kPanes[0].width);
    for (const PaneShape& p : kPanes) {
        HWND pane = panes_[static_cast<size_t>(p.index)].Hwnd();
        if (!pane) return;
        char text[128] = {};
        const int n = GetWindowTextA(pane, text, sizeof text);
        SIZE size{};
        {
            rt::ScopedReleaseDC dc(pane);
            rt::ScopedSelectObject font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageA(pane, WM_GETFONT, 0, 0)));
            GetTextExtentPoint32A(dc.Get(), text, n, &size);
        }
        const int width = std::max<int>(rt::TwipsToPixelsRoundX(p.width), size.cx + kMargin);
        RECT place{};
        GetWindowRect(pane, &place);
        MapWindowPoints(nullptr, area_, reinterpret_cast<POINT*>(&place), 2);
        if (place.left != x || place.right - place.left != width) {
            MoveWindow(pane, x, place.top, width, place.bottom - place.top, TRUE);
        }
        x += width + gap;
    }
}

int StatusBar::HeightPixels() const { return rt::TwipsToPixelsRoundY(kBarHeight); }

void StatusBar::PlaceAtBottom(const RECT& frameClient) {
    int h = HeightPixels();
    MoveWindow(area_, 0, frameClient.bottom - h, frameClient.right, h, TRUE);
}

std::string StatusBar::StatusText() const {
    char text[512] = {};
    GetWindowTextA(status_.Hwnd(), text, sizeof text);
    return text;
}

void StatusBar::TestResources() {
    try {
        const auto texts = core::CurrentMemoryFigureTexts();
        for (size_t i = 0; i < texts.size(); ++i) panes_[i].SetCaption(texts[i]);
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "TestResources");
    }
}

void StatusBar::SetHint(HWND over) {
    std::string hint;
    if (over == area_) {
        hint = "";
    } else if (over == status_.Hwnd()) {
        hint = "You are now pointing at this message";
    } else if (over == image3_.Hwnd()) {
        hint = "This is a finger pointing at this message";
    } else {
        int id = GetDlgCtrlID(over) - kFirstPaneId;
        bool found = false;
        for (const PaneShape& p : kPanes) {
            if (p.index == id) {
                hint = p.hint;
                found = true;
            }
        }
        if (!found) return;
    }
    if (StatusText() != hint) SetStatusText(hint);
}

// The pointing finger: a hand with its index finger pointing right, at the message.
void StatusBar::DrawFinger(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    const int w = r.right - r.left, h = r.bottom - r.top;
    auto X = [&](int percent) { return r.left + w * percent / 100; };
    auto Y = [&](int percent) { return r.top + h * percent / 100; };
    rt::ScopedGdiObj<HPEN> outline(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    rt::ScopedGdiObj<HBRUSH> skin(CreateSolidBrush(RGB(255, 255, 255)));
    rt::ScopedGdiObj<HBRUSH> sleeve(CreateSolidBrush(RGB(0, 0, 128)));
    rt::ScopedSelectObject pen(dc, outline);
    {
        rt::ScopedSelectObject brush(dc, sleeve);
        Rectangle(dc, X(12), Y(28), X(28), Y(80));
    }
    rt::ScopedSelectObject brush(dc, skin);
    RoundRect(dc, X(27), Y(30), X(58), Y(80), 5, 5);   // the fist
    RoundRect(dc, X(50), Y(30), X(90), Y(46), 5, 5);   // the index finger
    MoveToEx(dc, X(36), Y(46), nullptr);               // the folded fingers
    LineTo(dc, X(56), Y(46));
    MoveToEx(dc, X(36), Y(58), nullptr);
    LineTo(dc, X(56), Y(58));
    MoveToEx(dc, X(36), Y(69), nullptr);
    LineTo(dc, X(56), Y(69));
}

LRESULT CALLBACK StatusBar::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) rt::AttachControlObject<StatusBar>(hwnd, lParam)->area_ = hwnd;
    StatusBar* self = rt::ControlObject<StatusBar>(hwnd);
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    return self->HandleMessage(msg, wParam, lParam);
}

LRESULT StatusBar::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SETCURSOR:
            if (HIWORD(lParam) == WM_MOUSEMOVE) SetHint(reinterpret_cast<HWND>(wParam));
            break;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID == static_cast<UINT>(kImageId)) {
                DrawFinger(*item);
                return TRUE;
            }
            break;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) == STN_CLICKED) {
                int id = LOWORD(wParam);
                if (id == kImageId) {
                    rt::MsgBox("Hello, and thank you for using Tarvel 32.", rt::vbInformation, "Tarvel 32");
                } else if (id >= kFirstPaneId && id < kFirstPaneId + 6) {
                    TestResources();
                }
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_NCDESTROY:
            SetWindowLongPtrA(area_, GWLP_USERDATA, 0);
            break;
    }
    return DefWindowProcA(area_, msg, wParam, lParam);
}

}  // namespace mainform
