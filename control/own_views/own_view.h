// The frame shared by the control's own views of pictures, icons, metafiles,
// sounds, archives, databases and fonts: a child window of the class that
// ViewClassNames names for the kind, an information line along its bottom
// (what the file is: its size, depth, count of entries), and a content area
// that scrolls when the content is larger than it, or fits the content into
// it when the view may scale it.
//
// A view derives from OwnView, reads its file in Read (setting the line with
// SetInformation and its content's size with SetContentSize) and draws in
// DrawContent; the frame does the scroll bars, the keys and the wheel, the
// zoom message, printing, WM_PRINTCLIENT and WM_GETTEXT (the information line).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/kind_view.h"
#include "platform/win_handles.h"

namespace ztview {

// Asks an own view where its content lies now: lParam points to a RECT that
// it fills (client coordinates). For diagnosis and tests.
constexpr UINT OWNM_GETCONTENTPLACE = WM_APP + 0x210;

// How a view places content larger than its area.
enum class Placing {
    FitWhenLarger,  // scaled down to the area, kept at its size when it fits
    Zoomed,         // at its size times the zoom factor, with scroll bars
};

// The view window's device context with a font selected, for measuring text
// as the view will draw it; lineHeight and charWidth are at least 1 pixel.
class FontMeasure {
public:
    FontMeasure(HWND window, const LOGFONTA& font)
        : dc_(window), font_(CreateFontIndirectA(&font)), use_(dc_.Get(), font_.Get()) {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc_.Get(), &tm);
        lineHeight = tm.tmHeight > 1 ? static_cast<int>(tm.tmHeight) : 1;
        charWidth = tm.tmAveCharWidth > 1 ? static_cast<int>(tm.tmAveCharWidth) : 1;
    }
    HDC Get() const { return dc_.Get(); }
    int lineHeight = 1;
    int charWidth = 1;

private:
    rt::ScopedReleaseDC dc_;
    rt::ScopedGdiObj<HFONT> font_;
    rt::ScopedSelectObject use_;
};

class OwnView : public KindView {
public:
    ~OwnView() override;
    OwnView(const OwnView&) = delete;
    OwnView& operator=(const OwnView&) = delete;

    // Makes the window inside the control; false when it cannot be made.
    bool CreateWindowIn(ControlServices& services, int kind);

    HWND Window() const override { return hwnd_; }
    OpenOutcome Open(const std::string& path, int kind) override;
    void ApplyFont(const LOGFONTA& font) override;
    void SelectAll() override {}
    void Copy() override {}
    int Find(const std::string& text, bool matchCase) override;
    void Print(HDC printer) override;

    const std::string& Information() const { return information_; }
    Placing CurrentPlacing() const { return placing_; }
    int ZoomFactor() const { return zoom_; }
    // Where the content lies in the window now (scaled and scrolled).
    RECT ContentPlace() const;

    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

protected:
    OwnView() = default;

    // Reads the file; shown = false (with a LoadError code, 0 for "format
    // unknown") when nothing of it can be shown.
    virtual OpenOutcome Read(const std::string& path, int kind) = 0;
    // Draws the content at its size times scale, its top left corner at `at`.
    virtual void DrawContent(HDC dc, POINT at, double scale) = 0;
    // Whether content larger than the area is scaled down (pictures) or scrolled (listings).
    virtual bool MayScale() const { return true; }
    // A view's own messages; answer nullopt to leave the message to the frame.
    virtual std::optional<LRESULT> ViewMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

    void SetInformation(std::string text);
    void SetContentSize(int width, int height);
    SIZE ContentSize() const { return content_; }
    ControlServices& Services() const { return *services_; }
    const LOGFONTA& ViewFont() const { return viewFont_; }
    // The content area: the client area above the information line.
    RECT ContentArea() const;
    void Repaint();
    // Scrolls the content so that its point (x, y) stands at the area's top left, as far as it goes.
    void ScrollContentTo(int x, int y) { ScrollTo(x, y); }
    POINT ContentScroll() const { return scroll_; }
    // Puts text on the clipboard as CF_TEXT; a failure is reported as the Error event.
    void CopyText(const std::string& text);

private:
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);
    void Paint(HDC dc);
    void PaintInformation(HDC dc, const RECT& client);
    double Scale() const;
    void UpdateScrollBars();
    void ScrollTo(int x, int y);
    void OnScroll(int bar, int code);
    void OnKeyDown(WPARAM key);
    int InformationHeight() const;

    ControlServices* services_ = nullptr;
    HWND hwnd_ = nullptr;
    std::string information_;
    SIZE content_{0, 0};
    Placing placing_ = Placing::FitWhenLarger;
    int zoom_ = 1;
    POINT scroll_{0, 0};
    int wheelPending_ = 0;
    LOGFONTA viewFont_{};
};

// Reads a whole file into memory and lets it go again (the control holds no
// shown file open). nullopt when it cannot be read; `tooLarge` is set when it
// is longer than `limit` bytes (nothing is read then).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::uint64_t limit,
                                                       bool* tooLarge = nullptr);

// Registers and removes the window classes of every own view (with the control's module).
bool RegisterOwnViewClass(HINSTANCE module, const char* className);
void UnregisterOwnViewClass(HINSTANCE module, const char* className);

}  // namespace ztview
