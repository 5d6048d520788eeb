// The program's windows as the run time knew them: every window object
// (`Form`) with its name, `Tag`, controls and optional public operations, and
// the list of loaded windows (`Forms`) in the order in which they were loaded.
//
// How a window joins the list
//   A window class derives from rt::Form (in the Windows build from
//   rt::WinForm, platform/forms/win_form.h, which adds the HWND, Show, Enabled
//   and the place in twips). It is constructed unloaded. Load() puts it at the
//   end of Forms() with Loading() true, runs its Form_Load() (which creates the
//   real window, registers its controls with AddControl in design order and
//   does the load work), then clears Loading(). Unload() runs Form_Unload(),
//   takes the window out of Forms() and then calls DestroyWindowObject().
//   A window destroyed from outside (the user closed it) calls Unload() from
//   its WM_CLOSE, or NoteDestroyed() from its WM_DESTROY.
//   Load() on a loaded window does nothing; a window that unloads itself from
//   its own Form_Load makes Load() raise 364 (object was unloaded).
//
// Operations called by name
//   pColor, pTheViewFontChange and pResize are virtual and raise 438 (object
//   does not support this property or method) unless a window overrides them.
//   CallOnEveryLoadedForm calls one of them on every loaded window and passes
//   over the windows that lack it.
//
// Controls
//   A window lists its controls as rt::Control objects (it keeps them as its
//   own members; the list does not own them). Each has a kind, a name, a Tag
//   and the colour members of the run time's controls; the viewer control's
//   colour and font members are virtual and raise 438 on other controls.
//   platform/forms/win_controls.h has the Win32 adapters that make a colour
//   change show on a real control.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// A colour as the run time's controls hold it: &H800000nn names system
// colour nn, any other value is an RGB colour (red in the low byte).
using OleColor = int32_t;
constexpr OleColor kSystemColorFlag = static_cast<OleColor>(0x80000000u);

// An opaque window handle: the HWND in the Windows build.
using WindowHandle = void*;

enum class ControlKind {
    Other,
    PictureBox,
    ListView,
    ListBox,
    DirListBox,
    DriveListBox,
    FileListBox,
    Label,
    ViewerControl,
    CommandButton,
    CheckBox,
    Panel3D,
    Image,
    Timer,
    CommonDialog,
};

// Label BackStyle.
constexpr int kBackStyleTransparent = 0;
constexpr int kBackStyleOpaque = 1;

class Control {
public:
    Control(ControlKind kind, std::string name, WindowHandle handle = nullptr);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    WindowHandle Handle() const { return handle_; }
    void SetHandle(WindowHandle handle) { handle_ = handle; }

    std::string Tag;

    OleColor BackColor() const { return backColor_; }
    OleColor ForeColor() const { return foreColor_; }
    int BackStyle() const { return backStyle_; }
    const std::string& Caption() const { return caption_; }
    virtual void SetBackColor(OleColor colour);
    virtual void SetForeColor(OleColor colour);
    void SetBackStyle(int style) { backStyle_ = style; }
    // A label's or button's text; the Win32 adapter sets the window text.
    virtual void SetCaption(const std::string& text) { caption_ = text; }

    // Members of the viewer control only: 438 on every other control.
    virtual void SetFillColor(OleColor colour);
    virtual void SetTextColor(OleColor colour);
    virtual void SetFontName(const std::string& face);
    virtual void SetFontSize(double points);
    virtual void SetFontBold(bool bold);
    virtual void Refresh();

protected:
    // After a colour member changed: the Win32 adapters repaint here.
    virtual void ColoursChanged() {}

private:
    ControlKind kind_;
    std::string name_;
    WindowHandle handle_;
    OleColor backColor_ = static_cast<OleColor>(0x80000005u);
    OleColor foreColor_ = static_cast<OleColor>(0x80000008u);
    int backStyle_ = kBackStyleOpaque;
    std::string caption_;
};

class Form {
public:
    // The design tag is the Tag that the window has before any code sets it.
    explicit Form(std::string name, std::string designTag = "");
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    std::string Tag;

    bool IsLoaded() const { return loaded_; }
    bool Loading() const { return loading_; }

    void Load();
    void Unload();
    // The real window went away without Unload (WM_DESTROY from outside):
    // runs Form_Unload once and leaves the list.
    void NoteDestroyed();

    virtual WindowHandle Handle() const { return nullptr; }
    virtual void Show() {}
    virtual void SetEnabled(bool) {}
    // Outer place and size in twips (for a child, inside its parent's client area).
    virtual long Left() const { return left_; }
    virtual long Top() const { return top_; }
    virtual long Width() const { return width_; }
    virtual long Height() const { return height_; }
    virtual void Move(long left, long top);
    virtual void Move(long left, long top, long width, long height);

    // Operations called by name on every loaded window that has them.
    virtual void pColor();
    virtual void pTheViewFontChange();
    virtual void pResize();

    // The controls in design order.
    const std::vector<Control*>& Controls() const { return controls_; }
    void AddControl(Control& control);
    void RemoveControl(Control& control);
    // The first control of a kind, nullptr when there is none.
    Control* FirstControlOf(ControlKind kind) const;

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Destroys the real window after the window left the list.
    virtual void DestroyWindowObject() {}

private:
    void LeaveList();

    std::string name_;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    long left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<Control*> controls_;
};

// The loaded windows, first loaded first.
class FormList {
public:
    int Count() const { return static_cast<int>(forms_.size()); }
    Form& operator[](int index) const { return *forms_.at(static_cast<size_t>(index)); }
    bool Contains(const Form* form) const;
    // Every window loaded at the call, first to last; a window that unloads
    // during the walk is passed over from then on.
    void ForEach(const std::function<void(Form&)>& action) const;
    std::vector<Form*> Snapshot() const { return forms_; }

private:
    friend class Form;
    void Add(Form* form);
    void Remove(Form* form);
    std::vector<Form*> forms_;
};

FormList& Forms();

using FormOperation = void (Form::*)();

// Calls the operation on every loaded window, first to last; a window
// without it (error 438) is passed over, every other error goes to the caller.
void CallOnEveryLoadedForm(FormOperation operation);

// Window objects whose slots let go of them while they may still be running
// (a window that unloads itself from its own handler) are kept here until the
// main loop calls CollectUnloadedForms between messages.
void KeepUntilCollected(std::unique_ptr<Form> form);
void CollectUnloadedForms();

}  // namespace rt
