/*
 * Runs the loading and unloading of windows and keeps the list of those that are loaded. Load,
 * Unload and NoteDestroyed call the window's own handlers and guard against re-entry with the
 * loaded_ and unloading_ flags, which LeaveList resets. Walks over the list use a copy, so
 * handlers may load or unload windows meanwhile. Window objects given up while their code may
 * still run wait in a second list until CollectUnloadedForms destroys them.
 */
#include "platform/forms/forms.h"

#include <algorithm>

#include "platform/runtime_error.h"

namespace rt {

Control::Control(ControlKind kind, std::string name, WindowHandle handle)
    : kind_(kind), name_(std::move(name)), handle_(handle) {}

void Control::SetBackColor(OleColor colour) {
    backColor_ = colour;
    // Comes after the member is stored, so an override reads the new colour.
    ColoursChanged();
}

void Control::SetForeColor(OleColor colour) {
    foreColor_ = colour;
    ColoursChanged();
}

void Control::SetFillColor(OleColor) { Raise(errNotSupported); }
void Control::SetTextColor(OleColor) { Raise(errNotSupported); }
void Control::SetFontName(const std::string&) { Raise(errNotSupported); }
void Control::SetFontSize(double) { Raise(errNotSupported); }
void Control::SetFontBold(bool) { Raise(errNotSupported); }
void Control::Refresh() { Raise(errNotSupported); }

Form::Form(std::string name, std::string designTag) : Tag(std::move(designTag)), name_(std::move(name)) {}

Form::~Form() {
    // A window object that goes away while loaded leaves the list without
    // running its unload handler (the derived part is gone already).
    if (loaded_) Forms().Remove(this);
}

void Form::Load() {
    if (loaded_) return;
    // Set before Form_Load runs, so a nested Load returns at once and the handler already finds
    // its window in the list.
    loaded_ = true;
    loading_ = true;
    Forms().Add(this);
    try {
        Form_Load();
    } catch (...) {
        // Only loading_ is cleared: after a failed Form_Load the window stays loaded and listed
        // until it is unloaded or destroyed.
        loading_ = false;
        throw;
    }
    loading_ = false;
    if (!loaded_) Raise(errObjectUnloaded);
}

void Form::Unload() {
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    try {
        Form_Unload();
    } catch (...) {
        // A handler that throws stops the unload; the window stays loaded and can be unloaded
        // again.
        unloading_ = false;
        throw;
    }
    // Must come before the window is destroyed: with loaded_ false, a NoteDestroyed call set off
    // by the destruction returns without running Form_Unload twice.
    LeaveList();
    DestroyWindowObject();
}

void Form::NoteDestroyed() {
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    try {
        Form_Unload();
    } catch (...) {
        // Unlike Unload, this leaves the list even when the handler throws, because the real
        // window is already gone.
        LeaveList();
        throw;
    }
    LeaveList();
}

void Form::LeaveList() {
    Forms().Remove(this);
    loaded_ = false;
    loading_ = false;
    unloading_ = false;
}

void Form::Move(long left, long top) {
    left_ = left;
    top_ = top;
}

void Form::Move(long left, long top, long width, long height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void Form::pColor() { Raise(errNotSupported); }
void Form::pTheViewFontChange() { Raise(errNotSupported); }
void Form::pResize() { Raise(errNotSupported); }

void Form::AddControl(Control& control) { controls_.push_back(&control); }

void Form::RemoveControl(Control& control) {
    // Takes out every entry for the control; one that was not listed changes nothing.
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

Control* Form::FirstControlOf(ControlKind kind) const {
    for (Control* c : controls_)
        if (c->Kind() == kind) return c;
    return nullptr;
}

bool FormList::Contains(const Form* form) const {
    return std::find(forms_.begin(), forms_.end(), form) != forms_.end();
}

void FormList::ForEach(const std::function<void(Form&)>& action) const {
    // The action may change forms_, so the walk uses a copy. Contains compares addresses without
    // following them, so a window destroyed meanwhile is skipped; one loaded meanwhile is not
    // visited.
    const std::vector<Form*> walk = forms_;
    for (Form* f : walk)
        if (Contains(f)) action(*f);
}

void FormList::Add(Form* form) {
    if (!Contains(form)) forms_.push_back(form);
}

void FormList::Remove(Form* form) { forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end()); }

FormList& Forms() {
    // Never destroyed: window objects held in static places may leave the
    // list while the program's statics are torn down.
    static FormList* list = new FormList;
    return *list;
}

void CallOnEveryLoadedForm(FormOperation operation) {
    Forms().ForEach([operation](Form& f) {
        // The try sits inside the walk, so a window without the operation does not end it for
        // those that follow.
        try {
            (f.*operation)();
        } catch (const RuntimeError& e) {
            if (e.Number() != errNotSupported) throw;
        }
    });
}

namespace {
std::vector<std::unique_ptr<Form>>& Graveyard() {
    // Never destroyed, so windows still waiting when the program ends are not destroyed either.
    static auto* kept = new std::vector<std::unique_ptr<Form>>;
    return *kept;
}
}  // namespace

void KeepUntilCollected(std::unique_ptr<Form> form) {
    if (form) Graveyard().push_back(std::move(form));
}

void CollectUnloadedForms() {
    std::vector<std::unique_ptr<Form>> done;
    // Emptying the shared list first lets a destructor call KeepUntilCollected without changing
    // the vector being cleared; such a window waits for the next collection.
    done.swap(Graveyard());
    for (auto& f : done)
        if (f && f->IsLoaded()) Graveyard().push_back(std::move(f));  // loaded again meanwhile: keep
    // The remaining windows are destroyed here, after the loaded ones have moved back.
    done.clear();
}

}  // namespace rt
