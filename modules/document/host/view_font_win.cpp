#include "modules/common/view_messages.h"
#include "modules/document/host/view_host_win.h"

#include <algorithm>
#include <cstring>

#include "platform/win_handles.h"

namespace wp {

namespace {
LOGFONTA g_logFont{};
INT g_tabStops[kTabStopCount] = {};
}  // namespace

LOGFONTA& ModuleLogFont() { return g_logFont; }
const INT* ModuleTabStops() { return g_tabStops; }

void TakeControlFont(const void* logFont) {
    static_assert(sizeof(LOGFONTA) == 60);
    if (logFont) std::memcpy(&g_logFont, logFont, sizeof g_logFont);
}

ViewFontSelection::ViewFontSelection(DocContext& c, HDC dc) : dc_(dc) {
    font_ = CreateFontIndirectA(&g_logFont);
    HGDIOBJ use = font_ ? static_cast<HGDIOBJ>(font_) : GetStockObject(SYSTEM_FIXED_FONT);
    SetBkMode(dc, OPAQUE);
    g_logFont.lfQuality = PROOF_QUALITY;
    HWND control = ControlOf(c);
    c.TextColor = static_cast<std::uint32_t>(SendMessageA(control, zt::VWM_GETTEXTCOLOR, 0, 0));
    SetTextColor(dc, c.TextColor);
    c.BackColor = static_cast<std::uint32_t>(SendMessageA(control, zt::VWM_GETBACKCOLOR, 0, 0));
    SetBkColor(dc, c.BackColor);
    old_ = SelectObject(dc, use);
}

ViewFontSelection::~ViewFontSelection() {
    if (old_) SelectObject(dc_, old_);
    if (font_) DeleteObject(font_);
}

void MeasureViewFont(DocContext& c) {
    rt::ScopedReleaseDC dc(c.PaneWnd.value);
    if (!dc.Get()) return;
    ViewFontSelection font(c, dc.Get());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc.Get(), &tm);
    c.AveCharWidth = tm.tmAveCharWidth;
    c.LineHeight = tm.tmHeight;
    for (int i = 0; i < kTabStopCount; ++i) g_tabStops[i] = 8 * tm.tmAveCharWidth * i;
}

void SetLinesPerScreen(DocContext& c) {
    RECT rc{};
    GetClientRect(c.ViewWnd.value, &rc);
    const int height = std::max(c.LineHeight, 1);
    const int lines = std::max<int>(rc.bottom / height - 1, 1);
    c.LinesPerScreen = static_cast<std::uint16_t>(std::min(lines, 0xFFFF));
}

}  // namespace wp
