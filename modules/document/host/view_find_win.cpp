// Finding a text (VWM_FIND and VWM_SEARCH).
#include <cstring>
#include <string>

#include "modules/common/view_messages.h"
#include "modules/document/host/doc_find.h"
#include "modules/document/host/view_host_win.h"
#include "platform/win_handles.h"

namespace wp {

namespace {

// The search text as the record keeps it (cut to its field).
std::string SearchTextOf(const char* text) { return text ? std::string(text, strnlen(text, kMaxSearchText)) : std::string(); }

LRESULT ClearSearch(DocContext& c) {
    std::memset(c.SearchText, 0, sizeof c.SearchText);
    c.FoundStart = c.FoundEnd = 0;
    c.FindActive = 0;
    c.TopPage = 0;
    c.PageLine = 0;
    c.ScrollLine = 0;
    c.BufferOffset = c.TextStart;
    c.BufPos = 0;
    {
        BoundLayout bound(c, nullptr);
        doc::DocWindow w = bound.layout.Window();
        doc::ReloadBuffer(w);
    }
    UpdateLayout(c);
    InvalidateRect(c.PaneWnd.value, nullptr, FALSE);
    return zt::VFIND_CLEARED;
}

}  // namespace

LRESULT FindText(DocContext& c, bool matchCase, const char* rawText) {
    if (!DocumentReady(c)) return zt::VFIND_NOTFOUND;
    // A text that cannot be read ends the search as not found.
    if (rawText && IsBadStringPtrA(rawText, kMaxSearchText + 1)) return zt::VFIND_NOTFOUND;
    const std::string text = SearchTextOf(rawText);
    if (text.empty()) return ClearSearch(c);

    const std::uint16_t keepTopPage = c.TopPage;
    const std::int32_t keepPageLine = c.PageLine;
    c.SearchText[kSearchTextSize - 1] = '\0';
    const bool newText = text != c.SearchText;
    std::uint32_t from = c.FoundEnd;
    if (newText) {
        std::memset(c.SearchText, 0, sizeof c.SearchText);
        std::memcpy(c.SearchText, text.data(), text.size());
        c.FoundStart = c.FoundEnd = 0;
        from = c.TextStart;
    }

    HCURSOR oldCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    std::optional<FoundText> hit;
    {
        BoundLayout bound(c, nullptr);
        hit = SearchForward(bound.layout, text, matchCase, from);
    }
    SetCursor(oldCursor);

    if (hit) {
        c.FoundStart = hit->start;
        c.FoundEnd = hit->end;
        c.FindActive = 1;
        if (c.WantHScroll) SetScrollPos(c.ViewWnd.value, SB_HORZ, -c.HorzOffset, TRUE);
        ScrollViewToOffset(c, c.FoundStart);
        InvalidateRect(c.PaneWnd.value, nullptr, FALSE);
        return zt::VFIND_FOUND;
    }
    c.TopPage = keepTopPage;
    c.PageLine = keepPageLine;
    if (newText) return zt::VFIND_NOTFOUND;
    std::memset(c.SearchText, 0, sizeof c.SearchText);
    c.FindActive = 0;
    InvalidateRect(c.PaneWnd.value, nullptr, FALSE);
    return zt::VFIND_NOMORE;
}

}  // namespace wp
