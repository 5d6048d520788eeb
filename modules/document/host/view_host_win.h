// Shared declarations of the word-processor view host ZtWpPa32 (Windows side).
#pragma once

#include <windows.h>

#include "modules/document/doc_context/doc_context.h"
#include "modules/document/host/doc_layout.h"
#include "modules/document/reader_common/reader_window_win.h"

namespace wp {

inline constexpr char kViewClassName[] = "ZTVWPRO32";
inline constexpr char kPaneClassName[] = "DVWPCHILD";
inline constexpr int kTabStopCount = 30;

HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

LRESULT CALLBACK PaneWndProc(HWND, UINT, WPARAM, LPARAM);

// The record of a view window (window long 4); nullptr before WM_CREATE has
// allocated it and after WM_DESTROY has freed it.
DocContext* RecordOf(HWND view);
// The control: the parent of the view window.
HWND ControlOf(const DocContext& c);
// The global memory handle of a view window's record (window long 0).
HGLOBAL RecordHandleOf(HWND view);

// Whether a reader is loaded and all six of its entries are bound.
bool ReaderBound(const DocContext& c);
// A reader is bound and has read a document that can be painted.
inline bool DocumentReady(const DocContext& c) { return ReaderBound(c) && c.DocReady != 0; }

// The bound reader as the layout calls it, measuring on `dc`.
class BoundReader : public ReaderCalls {
public:
    BoundReader(DocContext& c, HDC dc) : c_(c), dc_(dc), io_(c, nullptr) {}
    std::uint16_t NextChar() override { return c_.pNextChar.value(&c_); }
    // Through the reader's optional NextChars entry, bound at the first run.
    int NextChars(DocContext& c, const doc::CharRun& run) override;
    int WordWrap(int* count) override { return c_.pWordWrap.value(&c_, count); }
    int LineLength(int character, int mode) override { return c_.pLineLength.value(dc_, character, mode); }
    bool FirstPage() override { return c_.pFirstPage.value(&c_) != 0; }
    bool ReadAt(std::uint32_t offset, std::uint8_t* dst, std::uint32_t count) override {
        return io_.ReadAt(offset, dst, count);
    }
    void InvalidateView() override { io_.InvalidateView(); }

private:
    DocContext& c_;
    HDC dc_;
    doc::ReadBufIo io_;
    bool nextCharsBound_ = false;
    NextCharsProc nextChars_ = nullptr;
};

// A Layout over the record, with its reader (the record must have one bound).
struct BoundLayout {
    BoundLayout(DocContext& c, HDC dc) : reader(c, dc), layout{c, c.Buffer.value, reader} {}
    BoundReader reader;
    Layout layout;
};

// ---- the view font (view_font_win.cpp) ----
LOGFONTA& ModuleLogFont();
const INT* ModuleTabStops();
// Selects the view font into a device context for the object's life (the
// fixed system font when the font cannot be made); sets the colours the
// control answers and keeps them in the record.
class ViewFontSelection {
public:
    ViewFontSelection(DocContext& c, HDC dc);
    ~ViewFontSelection();
    ViewFontSelection(const ViewFontSelection&) = delete;
    ViewFontSelection& operator=(const ViewFontSelection&) = delete;

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};
// AveCharWidth, LineHeight and the module tab stops from the view font.
void MeasureViewFont(DocContext& c);
// LinesPerScreen from the view window's client height (1 at least).
void SetLinesPerScreen(DocContext& c);
// Copies a 60-byte LOGFONT into the module LOGFONT (nothing when null).
void TakeControlFont(const void* logFont);

// ---- layout and scrolling (view_scroll_win.cpp) ----
void UpdateLayout(DocContext& c);
// Whether UpdateLayout is running for this view (its scroll bars are being set).
bool LayingOut(const DocContext& c);
// Gives the pane the view's client width and LinesPerScreen + 2 lines; while
// UpdateLayout runs, once at its end (the scroll bars it shows move it once).
void FitPane(DocContext& c);
// The file offset of the first line shown, as the lines were last counted.
std::uint32_t TopLineOffset(DocContext& c);
// Counts the lines again (at the window's width and LinesPerScreen now) and
// scrolls so that the line holding `topOffset` is shown at the top, or the
// last screen when the text ends before a screen from there.
void RelayoutKeepingTopLine(DocContext& c, std::uint32_t topOffset);
// Scrolls by `lines` (negative: up), within the scroll range.
void ScrollViewBy(DocContext& c, int lines);
void ApplyFontChange(DocContext& c);
void ScrollViewToLine(DocContext& c, int line);
void ScrollViewToOffset(DocContext& c, std::uint32_t offset);
void OnKeyDown(DocContext& c, WPARAM key);
void OnVScroll(DocContext& c, WPARAM wParam);
void OnHScroll(DocContext& c, WPARAM wParam);
// The reader's FirstPage (keeping FindActive when asked) and a repaint of the pane.
void BackToTextStart(DocContext& c, bool keepFind);

// ---- counting the lines in steps (view_count_win.cpp) ----
// The view's timer that counts on between messages, and the window property
// that it holds while a count is under way.
inline constexpr UINT_PTR kCountTimerId = 0x5743;
inline constexpr char kCountingProperty[] = "ZtWpLinesCounting";
// Starts counting the lines on `dc` (with the view font selected): the first
// lines at once, the rest on the count timer. Keeps ScrollLine and FindActive
// and leaves the reading state at the text start, as a count in one go does;
// answers the scroll range as far as counted.
int StartLineCount(DocContext& c, HDC dc);
// Counts on at once until the scroll range reaches `line` or the count ends.
void CountLinesUpTo(DocContext& c, int line);
inline void FinishLineCount(DocContext& c) { CountLinesUpTo(c, 0x7FFFFFFF); }
// One step of the count (the count timer).
void CountStep(DocContext& c);
// Ends a count under way (a new document, the window destroyed).
void StopLineCount(HWND view);

// ---- painting (view_paint_win.cpp) ----
void PaintPage(DocContext& c, HDC dc);
// Tabbed pixel width of the first `n` characters of `text`.
int TabbedWidth(HDC dc, const char* text, int n);
// Character index at pixel position x within a laid-out line.
int CharIndexAt(HDC dc, const LaidOutLine& line, int x);

// ---- documents (view_document_win.cpp) ----
BOOL OpenDocument(DocContext& c, WPARAM wParam, const char* path);
void FreeReader(DocContext& c);
// The reader keeps the document open through the reads of one message (a
// layout pass makes thousands); at the end of every message it lets go, so
// that the next message reads the file as it then is, by its name.
void ReleaseReaderFile(DocContext& c);
void DeleteTempFile(DocContext& c);

// ---- selection, copy, find and print (view_select_win.cpp, view_find_win.cpp, view_print_win.cpp) ----
// VWM_FIND and VWM_SEARCH: answers a VFIND_ code.
LRESULT FindText(DocContext& c, bool matchCase, const char* text);
void CopySelection(DocContext& c);
void PrintDocument(DocContext& c, LPARAM printDlg);
// The left button went down in the pane at (x, y).
void MouseSelect(DocContext& c, int x, int y);

}  // namespace wp
