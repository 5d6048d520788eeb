// ZtViewClient: the program's side of the viewer control ZtView32 (the view
// pane "TheView" of a viewer window and of the full-screen window). It is the
// viewer window's view pane (aview::ViewPane) and so the picking layer's
// view (picking::ViewControl): its events are that interface's callbacks.
//
// Use:
//     ztview::ZtViewClient view(hwndOfTheWindow);      // loads ZtView32.OCX beside the program
//     view.FileChange = [&] { ... };                    // events: plain callbacks
//     view.LoadError = [&](short code) { ... };
//     view.ViewerNotFount = [&](short kind) { ... };
//     view.Error = [&](const ztview::ZtViewError& e) { ... e.number, e.description ... };
//     view.SetLeft(0); view.SetTop(0); view.SetWidth(6000); view.SetHeight(4000);   // twips
//     view.SetTypecode(0);                              // 0 automatic, 2 hex, other: forced kind
//     view.SetFileName("C:\\DOCS\\LETTER.DOC");         // FileChange (or an error event) has run
//                                                       // before this returns
//
// Members, as the program knows them:
// - FileName / SetFileName: setting a path loads and shows it and raises FileChange,
//   LoadError (1-6, 259) or ViewerNotFount (the kind) before returning; setting the
//   path already shown reloads it; "" drops the file. DefaultValue is the same member.
// - Typecode / SetTypecode (ztFileType; applies at the next load), FileType (the loaded kind).
// - FontName, FontSize, FontBold: the view font; a face the control refuses raises
//   rt::RuntimeError 380 and changes nothing. The font reaches the view once the
//   program's current message is done (or at Refresh), so setting the three in a
//   row lays the view out once.
// - BackColor, FillColor, ForeColor, TextColor: OLE colours (0x800000nn = system colour nn).
// - SetSelectAll(1) selects the whole view; SetCopySelected(1) copies the selection as text.
// - SetAction(1) prints the shown file on the default printer (no printer: the Error
//   event, number 482); SetAction(3) resets the view's state (stops a playing medium);
//   other values than 0 to 3 raise rt::RuntimeError 380.
// - Find: SetFindFlagA(false), SetFindFlagB(false), SetFindTextA(""), SetFindTextB("") in
//   that order opens the control's find dialog; each "Find Next" raises FindResult
//   (0 = not found). With a non-empty FindTextA the search runs at once for that text
//   (FindFlagA = match case) and FindResult is raised before SetFindTextB returns.
// - Left, Top, Width, Height (twips, in the parent's client area) and Visible.
// - Refresh: redraw now.
// Events are raised on the caller's thread inside the member call that caused them.
// An exception thrown by an event handler is held while the control finishes the
// message and thrown again from that member call.
//
// Creation: ZtViewClient(parent) loads "ZtView32.OCX" from the directory of the
// running program; ZtViewClient(parent, path) loads that file. Created() is false
// when the file or its window cannot be had; every member then does nothing.
// The control's file stays loaded for as long as the client lives.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

#include "control/control_protocol.h"
#include "platform/win_handles.h"
#include "windows/aview/view_pane.h"

namespace ztview {

using ZtViewError = picking::ViewError;

class ZtViewClient : public aview::ViewPane {
public:
    explicit ZtViewClient(HWND parent, const std::string& controlFile = "");
    ~ZtViewClient() override;
    ZtViewClient(const ZtViewClient&) = delete;
    ZtViewClient& operator=(const ZtViewClient&) = delete;

    HWND Hwnd() const override { return hwnd_; }

    std::string FileName() override;
    void SetFileName(const std::string& path) override;
    void SetDefaultValue(const std::string& value) { SetFileName(value); }

    int16_t Typecode() override;
    void SetTypecode(int16_t code) override { SetTypecode(static_cast<int>(code)); }
    // A code outside -32768 to 32767, or one the control refuses, raises 380.
    void SetTypecode(int code);
    long FileType() override;

    std::string FontName() const;
    void SetFontName(const std::string& face) override;
    float FontSize() const;
    void SetFontSize(float points) override;
    bool FontBold() const;
    void SetFontBold(bool bold) override;

    long BackColor() const { return Color(kBackColor); }
    void SetBackColor(int32_t c) override { SetColor(kBackColor, c); }
    long FillColor() const { return Color(kFillColor); }
    void SetFillColor(int32_t c) override { SetColor(kFillColor, c); }
    long ForeColor() const { return Color(kForeColor); }
    void SetForeColor(int32_t c) override { SetColor(kForeColor, c); }
    long TextColor() const { return Color(kTextColor); }
    void SetTextColor(int32_t c) override { SetColor(kTextColor, c); }

    void SetSelectAll(int value) override;
    void SetCopySelected(int value) override;
    long Action() const;
    void SetAction(long action) override;

    void SetFindFlagA(bool value) override;
    void SetFindFlagB(bool value) override;
    void SetFindTextA(const std::string& text) override;
    void SetFindTextB(const std::string& text) override;

    void Refresh() override;

    long Left() const;
    long Top() const;
    long Width() const;
    long Height() const;
    void SetLeft(long twips);
    void SetTop(long twips);
    void SetWidth(long twips);
    void SetHeight(long twips);
    void Move(long left, long top, long width, long height);
    bool Visible() const;
    void SetVisible(bool visible) override;

    // Events: those of picking::ViewControl, and the mouse over the view.
    std::function<void(short button, short shift, float x, float y)> MouseMove;

private:
    static void CALLBACK OnEvent(void* context, const ZtViewEvent* event);
    void Dispatch(const ZtViewEvent& event);
    LRESULT Send(UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
    std::string GetText(UINT message) const;
    long Color(int which) const;
    void SetColor(int which, long value);
    RECT PlaceInParent() const;

    rt::ScopedLibrary library_;
    HWND hwnd_ = nullptr;
    mutable std::exception_ptr pending_;
    mutable int depth_ = 0;
};

}  // namespace ztview
