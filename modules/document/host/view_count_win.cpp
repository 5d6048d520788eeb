// Counting the lines of a view's document in steps. The first lines are
// counted at once, so that the first page shows at the cost of a short
// document whatever the document's length; the rest is counted on the view's
// count timer, a few milliseconds at a time, between the other messages, or
// at once where a scroll needs lines that are not counted yet. The scroll
// range grows with the count and ends as a count in one go would leave it.
#include <algorithm>
#include <chrono>
#include <map>

#include "modules/document/host/view_busy_win.h"
#include "modules/document/host/view_host_win.h"
#include "platform/win_handles.h"

namespace wp {

namespace {

// Lines counted before the first page is painted: more than a screen, so
// that the scroll bar shows at the first paint when the text goes on.
constexpr int kLinesAtOnce = 1024;
// Lines laid out between two looks at the clock.
constexpr int kLinesPerChunk = 256;
constexpr auto kStepTime = std::chrono::milliseconds(4);

// The counts under way, by view window.
std::map<HWND, LineCountState>& Counts() {
    static std::map<HWND, LineCountState> counts;
    return counts;
}

HWND View(const DocContext& c) { return c.ViewWnd.value; }

void SetVertRange(DocContext& c) {
    if (!c.WantVScroll) return;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, c.LineCount, 0, c.ScrollLine, 0};
    SetScrollInfo(View(c), SB_VERT, &si, TRUE);
}

void Forget(HWND view) {
    if (Counts().erase(view) == 0) return;
    KillTimer(view, kCountTimerId);
    RemovePropA(view, kCountingProperty);
}

// What a step must leave as it found it: a paint, a find or a print between
// two steps goes on from where it stood.
class ReadingStateKept {
public:
    explicit ReadingStateKept(DocContext& c)
        : c_(c), topPage_(c.TopPage), pageLine_(c.PageLine), scrollLine_(c.ScrollLine),
          horzOffset_(c.HorzOffset), findActive_(c.FindActive), bufferOffset_(c.BufferOffset), bufPos_(c.BufPos) {}
    ~ReadingStateKept() {
        {
            BoundLayout bound(c_, nullptr);
            PositionBuffer(bound.layout, bufferOffset_);
        }
        c_.BufPos = bufPos_;
        c_.TopPage = topPage_;
        c_.PageLine = pageLine_;
        c_.ScrollLine = scrollLine_;
        c_.HorzOffset = horzOffset_;
        c_.FindActive = findActive_;
    }
    ReadingStateKept(const ReadingStateKept&) = delete;
    ReadingStateKept& operator=(const ReadingStateKept&) = delete;

private:
    DocContext& c_;
    std::uint16_t topPage_;
    std::int32_t pageLine_;
    std::uint16_t scrollLine_;
    std::int32_t horzOffset_;
    std::int32_t findActive_;
    std::uint32_t bufferOffset_;
    std::int16_t bufPos_;
};

// Counts on while `more` says so; then the range as far as counted.
template <class More>
void CountFurther(DocContext& c, LineCountState& count, More more) {
    {
        ReadingStateKept kept(c);
        rt::ScopedReleaseDC dc(View(c));
        ViewFontSelection font(c, dc.Get());
        BoundLayout bound(c, dc.Get());
        bound.reader.LineLength(0, LINELEN_INIT);
        while (more() && !CountOn(bound.layout, count, kLinesPerChunk)) {
        }
    }
    c.LineCount = static_cast<std::uint16_t>(CountedRange(count));
    SetVertRange(c);
    if (count.ended) Forget(View(c));
}

// The count under way for this view, or nullptr when its lines are counted
// (or the count can no longer go on: the document is gone or being replaced).
LineCountState* CountOf(DocContext& c) {
    auto found = Counts().find(View(c));
    if (found == Counts().end()) return nullptr;
    if (!DocumentReady(c) || c.LineCount == kLinesNotCounted) {
        Forget(View(c));
        return nullptr;
    }
    return &found->second;
}

}  // namespace

int StartLineCount(DocContext& c, HDC dc) {
    Forget(View(c));
    const std::int32_t keepFind = c.FindActive;
    const std::uint16_t keepScroll = c.ScrollLine;
    BoundLayout bound(c, dc);
    LineCountState count = StartCounting(bound.layout);
    CountOn(bound.layout, count, std::max(kLinesAtOnce, 2 * count.linesPerScreen + 2));
    c.ScrollLine = keepScroll;
    bound.reader.FirstPage();
    c.FindActive = keepFind;
    if (!count.ended) {
        Counts()[View(c)] = count;
        SetPropA(View(c), kCountingProperty, reinterpret_cast<HANDLE>(1));
        SetTimer(View(c), kCountTimerId, USER_TIMER_MINIMUM, nullptr);
    }
    return CountedRange(count);
}

void CountLinesUpTo(DocContext& c, int line) {
    LineCountState* count = CountOf(c);
    if (!count || CountedRange(*count) >= line) return;
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    CountFurther(c, *count, [&] { return CountedRange(*count) < line; });
    SetCursor(old);
}

void CountStep(DocContext& c) {
    LineCountState* count = CountOf(c);
    if (!count) {
        KillTimer(View(c), kCountTimerId);
        return;
    }
    // A print or a mouse selection lays the text out meanwhile, through the
    // readers' module-wide widths of its own device context: the step waits
    // until it has finished.
    if (AnyBusy()) return;
    // A document deleted since it was opened counts no further: the range
    // stays as far as it was counted.
    if (GetFileAttributesA(c.Path) == INVALID_FILE_ATTRIBUTES) {
        Forget(View(c));
        return;
    }
    const auto until = std::chrono::steady_clock::now() + kStepTime;
    CountFurther(c, *count, [&] { return std::chrono::steady_clock::now() < until; });
}

void StopLineCount(HWND view) { Forget(view); }

}  // namespace wp
