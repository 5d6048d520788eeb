// ZtViewClient: the program's side of the viewer control ZtView32 (the view
// pane "TheView" of a viewer window and of the full-screen window).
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
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

#include "control/control_protocol.h"

namespace ztview {

struct ZtViewError {
    int number;
    std::string description;
};

class ZtViewClient {
public:
    explicit ZtViewClient(HWND parent, const std::string& controlFile = "");
    ~ZtViewClient();
    ZtViewClient(const ZtViewClient&) = delete;
    ZtViewClient& operator=(const ZtViewClient&) = delete;

    bool Created() const { return hwnd_ != nullptr; }
    HWND Hwnd() const { return hwnd_; }

    std::string FileName() const;
    void SetFileName(const std::string& path);
    std::string DefaultValue() const { return FileName(); }
    void SetDefaultValue(const std::string& value) { SetFileName(value); }

    short Typecode() const;
    void SetTypecode(long code);
    long FileType() const;

    std::string FontName() const;
    void SetFontName(const std::string& face);
    float FontSize() const;
    void SetFontSize(float points);
    bool FontBold() const;
    void SetFontBold(bool bold);

    long BackColor() const { return Color(kBackColor); }
    void SetBackColor(long c) { SetColor(kBackColor, c); }
    long FillColor() const { return Color(kFillColor); }
    void SetFillColor(long c) { SetColor(kFillColor, c); }
    long ForeColor() const { return Color(kForeColor); }
    void SetForeColor(long c) { SetColor(kForeColor, c); }
    long TextColor() const { return Color(kTextColor); }
    void SetTextColor(long c) { SetColor(kTextColor, c); }

    void SetSelectAll(int value);
    void SetCopySelected(int value);
    long Action() const;
    void SetAction(long action);

    void SetFindFlagA(bool value);
    void SetFindFlagB(bool value);
    void SetFindTextA(const std::string& text);
    void SetFindTextB(const std::string& text);

    void Refresh();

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
    void SetVisible(bool visible);

    // Events.
    std::function<void()> FileChange;
    std::function<void(short result)> FindResult;
    std::function<void()> StateChange;
    std::function<void(short code)> LoadError;
    std::function<void(short kind)> ViewerNotFount;
    std::function<void(const ZtViewError& error)> Error;
    std::function<void(short button, short shift, float x, float y)> MouseMove;

private:
    static void CALLBACK OnEvent(void* context, const ZtViewEvent* event);
    void Dispatch(const ZtViewEvent& event);
    LRESULT Send(UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
    std::string GetText(UINT message) const;
    long Color(int which) const;
    void SetColor(int which, long value);
    RECT PlaceInParent() const;

    HMODULE library_ = nullptr;
    HWND hwnd_ = nullptr;
    mutable std::exception_ptr pending_;
    mutable int depth_ = 0;
};

}  // namespace ztview
