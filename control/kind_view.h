// One shown file inside the control: a module's view window, the control's own
// hex view, or the worksheet grid. The control drives the shown file only
// through this interface.
#pragma once

#include <windows.h>

#include <string>

#include "modules/common/view_messages.h"

namespace ztview {

// What the control offers the views it holds.
class ControlServices {
public:
    virtual ~ControlServices() = default;
    virtual HWND ControlWindow() const = 0;
    virtual const LOGFONTA& ViewFont() const = 0;
    virtual COLORREF TextColor() const = 0;
    virtual COLORREF BackColor() const = 0;
    // The selection of a view that the control draws itself changed.
    virtual void SelectionChanged(bool hasSelection) = 0;
    // An error of a view that the control draws itself (raised as the Error event).
    virtual void ReportError(int number, const char* description) = 0;
};

// The outcome of opening a file in a view.
struct OpenOutcome {
    bool shown = false;
    int loadError = 0;  // a LoadError code when not shown (0: decided by the errors the module sent)
};

class KindView {
public:
    virtual ~KindView() = default;
    virtual HWND Window() const = 0;
    virtual OpenOutcome Open(const std::string& path, int kind) = 0;
    virtual void ApplyFont(const LOGFONTA& font) = 0;
    virtual void SelectAll() = 0;
    virtual void Copy() = 0;
    // Answers a VFIND_ code.
    virtual int Find(const std::string& text, bool matchCase) = 0;
    // Prints on `printer`; the view deletes the device context when done.
    virtual void Print(HDC printer) = 0;
    // Stops what runs on its own (media playing).
    virtual void Stop() {}
    // The answer to a worksheet module's VWM_CELLSFILLED.
    virtual LRESULT CellsFilled(WPARAM, LPARAM) { return 1; }
};

}  // namespace ztview
