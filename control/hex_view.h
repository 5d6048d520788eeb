// The control's own hex dump view (kind 2, class "ZTVHEX32"). It reads only the
// rows on the screen, when it paints them, so a file of several GB shows its
// first screen at once; offsets are 64-bit. It selects rows with the mouse or
// all at once, copies the selection's dump as text, finds text, prints the dump
// and answers WM_GETTEXT with the rows on the screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "control/file_probe_win.h"
#include "control/kind_view.h"

namespace ztview {

inline constexpr char kHexViewClassName[] = "ZTVHEX32";

// Asks the hex view how many bytes it has read from the file since it opened
// it: lParam points to a 64-bit count that it fills. For diagnosis and tests.
constexpr UINT HEXM_GETBYTESREAD = WM_APP + 0x200;

// Registers the hex view's class with the control's module.
bool RegisterHexViewClass(HINSTANCE module);
void UnregisterHexViewClass(HINSTANCE module);

// The most file bytes that a copy takes (their dump is about 4.4 times larger).
constexpr std::uint64_t kHexCopyLimit = 8ull << 20;

class HexView : public KindView {
public:
    static std::unique_ptr<HexView> Create(ControlServices& services);
    ~HexView() override;

    HWND Window() const override { return hwnd_; }
    OpenOutcome Open(const std::string& path, int kind) override;
    void ApplyFont(const LOGFONTA& font) override;
    void SelectAll() override;
    void Copy() override;
    int Find(const std::string& text, bool matchCase) override;
    void Print(HDC printer) override;

    // What the view has read from the file since it opened it.
    std::uint64_t BytesRead() const { return file_ ? file_->BytesRead() : 0; }
    std::uint64_t TopRow() const { return topRow_; }

    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

private:
    explicit HexView(ControlServices& services) : services_(services) {}
    LRESULT HandleMessage(UINT, WPARAM, LPARAM);

    void PaintContent(HDC dc, const RECT& rc);
    void MeasureFont();
    void UpdateScrollBars();
    void ScrollTo(std::uint64_t row);
    void ScrollBy(long long rows);
    void OnVScroll(int code);
    void OnHScroll(int code);
    void OnKeyDown(WPARAM key);
    // The left button selects whole rows: down at the anchor row, moving
    // (scrolling past the edges) to the row under the pointer, up to finish.
    void OnButtonDown(int y);
    void OnMouseMove(int y);
    void OnButtonUp();
    std::uint64_t RowCount() const;
    std::uint64_t MaxTopRow() const;
    int RowsOnScreen() const;
    std::uint64_t RowAt(int y) const;
    void SetSelection(std::uint64_t start, std::uint64_t end);
    std::string ScreenText() const;

    ControlServices& services_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<DiskFileProbe> file_;
    std::uint64_t topRow_ = 0;
    int leftColumn_ = 0;
    int charWidth_ = 8;
    int lineHeight_ = 16;
    HFONT font_ = nullptr;
    LOGFONTA logFont_{};
    // Selection in bytes [selStart_, selEnd_).
    bool hasSelection_ = false;
    std::uint64_t selStart_ = 0, selEnd_ = 0;
    bool tracking_ = false;
    std::uint64_t anchorRow_ = 0;
    std::string findText_;
    std::optional<std::uint64_t> foundAt_;
};

}  // namespace ztview
