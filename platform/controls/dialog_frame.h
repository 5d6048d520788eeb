// The frame of a dialog window as the program's dialogs were designed: a
// top-level window with a fixed dialog border and a caption, with or
// without a control box, never a minimise or maximise button, placed in
// twips and sized by its client area in twips (the designed size, inside
// the border and caption). It is made hidden; platform/forms/modal.h shows
// it. Its children are placed in twips of its client area.
#pragma once

#include <windows.h>

#include <string>

namespace rt {

struct DialogFrameShape {
    const char* className;
    WNDPROC proc;
    std::string caption;
    long left, top;     // twips, the outer corner
    long width, height;  // twips, the client area
    bool controlBox;
};

// Registers the class once (button-face background, arrow cursor) and makes
// the window; `self` arrives as lpCreateParams at WM_NCCREATE
// (AttachControlObject, platform/controls/control_window.h).
HWND CreateDialogFrame(const DialogFrameShape& shape, void* self);

struct ChildShape {
    int id;
    const char* cls;
    const char* text;
    DWORD style;  // WS_CHILD and WS_VISIBLE are added
    long left, top, width, height;  // twips of the parent's client area
};

// Makes a child at its design place with the font.
HWND CreateChildInTwips(HWND parent, const ChildShape& shape, HFONT font);

}  // namespace rt
