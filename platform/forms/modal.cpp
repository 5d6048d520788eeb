#include "platform/forms/modal.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/yield.h"

namespace rt {

namespace {

MessagePreview& Preview() {
    static MessagePreview preview;
    return preview;
}

// The windows shown modal now, the innermost last.
std::vector<WinForm*>& ModalForms() {
    static std::vector<WinForm*> forms;
    return forms;
}

// The top-level windows that one modal show disabled, given back once.
class DisabledWindows {
public:
    DisabledWindows(HWND dialog) : dialog_(dialog) {
        EnumThreadWindows(GetCurrentThreadId(), &DisabledWindows::Collect, reinterpret_cast<LPARAM>(this));
        for (HWND w : windows_) EnableWindow(w, FALSE);
    }
    ~DisabledWindows() { EnableAgain(); }
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

    void EnableAgain() {
        std::vector<HWND> windows = std::exchange(windows_, {});
        for (HWND w : windows) {
            if (IsWindow(w)) EnableWindow(w, TRUE);
        }
    }

private:
    static BOOL CALLBACK Collect(HWND w, LPARAM self) {
        auto* me = reinterpret_cast<DisabledWindows*>(self);
        if (w == me->dialog_ || !IsWindowVisible(w) || !IsWindowEnabled(w)) return TRUE;
        // Windows owned by the dialog (its own pop-ups) stay usable.
        for (HWND o = GetWindow(w, GW_OWNER); o; o = GetWindow(o, GW_OWNER)) {
            if (o == me->dialog_) return TRUE;
        }
        me->windows_.push_back(w);
        return TRUE;
    }

    HWND dialog_;
    std::vector<HWND> windows_;
};

// Enables the other windows again as the dialog window hides or goes away,
// before the system picks the next active window, so that the owner gets it.
constexpr UINT_PTR kSubclassId = 0x7A4D;

LRESULT CALLBACK WatchDialog(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* disabled = reinterpret_cast<DisabledWindows*>(data);
    switch (msg) {
        case WM_WINDOWPOSCHANGING:
            if (reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW) disabled->EnableAgain();
            break;
        case WM_SHOWWINDOW:
            if (!wParam) disabled->EnableAgain();
            break;
        case WM_DESTROY:
        case WM_NCDESTROY:
            disabled->EnableAgain();
            RemoveWindowSubclass(hwnd, WatchDialog, kSubclassId);
            break;
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

bool BelongsTo(HWND dialog, HWND w) { return w && (w == dialog || IsChild(dialog, w)); }

bool IsPushButton(HWND w) {
    LRESULT code = SendMessageA(w, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// A press of the button as its click would raise it.
void Press(HWND button) {
    if (!button || !IsWindow(button) || !IsWindowEnabled(button) || !IsWindowVisible(button)) return;
    HWND parent = GetParent(button);
    if (!parent) return;
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

// Escape and Enter for the dialog; true when the key was taken.
bool HandleDialogKey(WinForm& form, MSG& msg) {
    HWND dialog = form.Hwnd();
    if (msg.message != WM_KEYDOWN || !BelongsTo(dialog, msg.hwnd)) return false;
    if (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN) return false;
    if (msg.hwnd != dialog) {
        LRESULT wants = SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
        if (wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    }
    if (msg.wParam == VK_ESCAPE) {
        Press(form.CancelButton());
    } else if (msg.hwnd != dialog && IsPushButton(msg.hwnd)) {
        Press(msg.hwnd);
    } else {
        Press(form.DefaultButton());
    }
    return true;
}

// What every loop does with a message while a window is shown modal, before
// dispatching it: the program's preview, then the innermost dialog's keys;
// true when the message was taken. DoEvents runs it too, so that a key meant
// for the dialog is not lost to a handler that yields.
bool TakeForDialog(MSG& msg) {
    if (PreviewMessage(msg)) return true;
    if (ModalForms().empty()) return false;
    WinForm& form = *ModalForms().back();
    HWND dialog = form.Hwnd();
    if (!form.IsLoaded() || !dialog || !IsWindow(dialog)) return false;
    if (HandleDialogKey(form, msg)) return true;
    return IsDialogMessageA(dialog, &msg) != FALSE;
}

bool Ended(WinForm& form, HWND dialog, ModalEnd& end) {
    if (!form.IsLoaded() || form.Hwnd() != dialog || !IsWindow(dialog)) {
        end = ModalEnd::Unloaded;
        return true;
    }
    if (!IsWindowVisible(dialog)) {
        end = ModalEnd::Hidden;
        return true;
    }
    return false;
}

HWND DefaultOwner(HWND dialog) {
    HWND active = GetActiveWindow();
    if (!active || active == dialog) return nullptr;
    HWND root = GetAncestor(active, GA_ROOT);
    return root != dialog ? root : nullptr;
}

}  // namespace

void SetMessagePreview(MessagePreview preview) { Preview() = std::move(preview); }

bool PreviewMessage(MSG& msg) {
    const MessagePreview& preview = Preview();
    return preview && preview(msg);
}

bool ModalShown() { return !ModalForms().empty(); }

ModalEnd ShowModal(WinForm& form, HWND owner) {
    if (!form.IsLoaded()) form.Load();
    HWND dialog = form.Hwnd();
    if (!form.IsLoaded() || !dialog || !IsWindow(dialog)) return ModalEnd::Unloaded;

    if (!owner) owner = DefaultOwner(dialog);
    if (owner && owner != dialog && !GetWindow(dialog, GW_OWNER) && (GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD) == 0)
        SetWindowLongPtrA(dialog, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));

    DisabledWindows disabled(dialog);
    SetWindowSubclass(dialog, WatchDialog, kSubclassId, reinterpret_cast<DWORD_PTR>(&disabled));
    ModalForms().push_back(&form);
    SetYieldFilter(&TakeForDialog);
    struct DepthGuard {
        ~DepthGuard() {
            ModalForms().pop_back();
            if (ModalForms().empty()) SetYieldFilter(nullptr);
        }
    } depthGuard;

    form.Show();
    ModalEnd end = ModalEnd::Unloaded;
    while (!Ended(form, dialog, end)) {
        MSG msg;
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            int code = got == 0 ? static_cast<int>(msg.wParam) : 0;
            disabled.EnableAgain();
            if (form.IsLoaded()) form.Unload();
            PostQuitMessage(code);
            end = ModalEnd::Quit;
            break;
        }
        if (TakeForDialog(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (IsWindow(dialog)) RemoveWindowSubclass(dialog, WatchDialog, kSubclassId);
    disabled.EnableAgain();
    if (end != ModalEnd::Quit && owner && IsWindow(owner) && IsWindowVisible(owner) &&
        (!GetActiveWindow() || GetActiveWindow() == dialog || !IsWindowVisible(GetActiveWindow())))
        SetActiveWindow(owner);
    return end;
}

}  // namespace rt
