/*
 * Wraps the system's tab control and keeps the tabs' texts in a vector whose positions match the
 * control's items from 0, while callers count from 1. Notifications go to the parent window, which
 * has to reflect them to OnReflect; there a user's choice raises Click and tool tip requests are
 * answered from the vector. Create comes before AddTab, because a tab added without a window is
 * stored but not inserted.
 */
#include "platform/controls/tab_strip.h"

#include <commctrl.h>

#include "platform/twips.h"

namespace rt {

TabStrip::~TabStrip() {
    // Ends the reflection to this object; the window itself is left to its parent.
    if (hwnd_) DetachReflectTarget(hwnd_);
    if (toolTips_) DetachReflectTarget(toolTips_);
}

HWND TabStrip::Create(HWND parent, int id, HFONT font) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    hwnd_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_TOOLTIPS,
                            0, 0, 100, 100, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleA(nullptr), nullptr);
    if (!hwnd_) return nullptr;
    if (font) SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    AttachReflectTarget(hwnd_, this);
    // The tool tips ask their parent (the strip's parent) for their texts.
    toolTips_ = reinterpret_cast<HWND>(SendMessageA(hwnd_, TCM_GETTOOLTIPS, 0, 0));
    if (toolTips_) AttachReflectTarget(toolTips_, this);
    return hwnd_;
}

void TabStrip::AddTab(const std::string& caption, const std::string& key, const std::string& toolTip) {
    tabs_.push_back({caption, key, toolTip});
    if (!hwnd_) return;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(tabs_.back().caption.c_str());
    SendMessageA(hwnd_, TCM_INSERTITEMA, tabs_.size() - 1, reinterpret_cast<LPARAM>(&item));
}

int TabStrip::SelectedIndex() const {
    if (!hwnd_) return 0;
    LRESULT current = SendMessageA(hwnd_, TCM_GETCURSEL, 0, 0);
    // The control answers -1 when nothing is selected, which becomes 0; item 0 becomes 1.
    return current < 0 ? 0 : static_cast<int>(current) + 1;
}

void TabStrip::Select(int index) {
    if (!hwnd_ || index < 1 || index > Count()) return;
    SendMessageA(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index - 1), 0);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so Click has to be raised here.
    if (Click) Click();
}

TwipsRect TabStrip::ClientArea() const {
    TwipsRect area;
    if (!hwnd_) return area;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // Moves both corners from screen to parent coordinates, where the sibling pages are placed.
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    // FALSE asks for the display area that belongs to this window rectangle.
    SendMessageA(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    area.Left = PixelsToTwipsX(r.left);
    area.Top = PixelsToTwipsY(r.top);
    area.Width = PixelsToTwipsX(r.right - r.left);
    area.Height = PixelsToTwipsY(r.bottom - r.top);
    return area;
}

bool TabStrip::OnReflect(UINT msg, WPARAM, LPARAM lParam, LRESULT& result) {
    if (msg != WM_NOTIFY) return false;
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->hwndFrom == hwnd_ && header->code == TCN_SELCHANGE) {
        if (Click) Click();
        result = 0;
        return true;
    }
    if (header->hwndFrom == toolTips_ && (header->code == TTN_GETDISPINFOA || header->code == TTN_GETDISPINFOW)) {
        // For a tab's tool tip the id is the tab's position from 0, the same as in the vector.
        size_t index = header->idFrom;
        if (index >= tabs_.size()) return false;
        const std::string& tip = tabs_[index].toolTip;
        if (header->code == TTN_GETDISPINFOA) {
            auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
            // Cuts a long tip to fit the notification's own buffer, terminator included.
            lstrcpynA(info->szText, tip.c_str(), sizeof info->szText);
            info->lpszText = info->szText;
        } else {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, info->szText, sizeof info->szText / sizeof(WCHAR));
            info->lpszText = info->szText;
        }
        result = 0;
        return true;
    }
    return false;
}

}  // namespace rt
