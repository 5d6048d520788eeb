#include "windows/maxform/full_screen.h"

#include "platform/forms/modal.h"
#include "platform/yield.h"
#include "windows/common/main_window_access.h"

namespace maxform {

namespace {

MaxForm* OpenForm = nullptr;

// While the full-screen view is shown, the keys of its viewer control go to the
// control (arrows and letters scroll and select there) instead of moving
// between the buttons as the modal loop's dialog keys would; Tab still leaves it.
class KeysStayInTheView {
public:
    explicit KeysStayInTheView(HWND view) {
        rt::SetMessagePreview([view](MSG& msg) {
            bool key = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR;
            if (!key || msg.wParam == VK_TAB || !view || (msg.hwnd != view && !IsChild(view, msg.hwnd))) return false;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            return true;
        });
    }
    ~KeysStayInTheView() { rt::SetMessagePreview(nullptr); }
    KeysStayInTheView(const KeysStayInTheView&) = delete;
    KeysStayInTheView& operator=(const KeysStayInTheView&) = delete;
};

HWND MainFrame() {
    auto client = static_cast<HWND>(windows::MainWindow().MdiClient ? windows::MainWindow().MdiClient() : nullptr);
    return client ? GetParent(client) : nullptr;
}

}  // namespace

void ShowFullScreen(FullScreenOwner& owner, const std::string& file, const std::string& controlFile) {
    if (OpenForm) return;  // one full-screen view at a time
    auto form = std::make_unique<MaxForm>(owner, controlFile);
    form->Load();
    if (!form->IsLoaded()) return;
    OpenForm = form.get();
    struct Closed {
        ~Closed() { OpenForm = nullptr; }
    } closed;
    if (ztview::ZtViewClient* view = form->TheView()) view->SetVisible(true);
    rt::DoEvents();
    if (form->IsLoaded()) form->ShowFile(file);
    if (!form->IsLoaded()) return;
    KeysStayInTheView keys(form->TheView() ? form->TheView()->Hwnd() : nullptr);
    rt::ShowModal(*form, MainFrame());
}

bool FullScreenOpen() { return OpenForm != nullptr; }

void FollowOwner(const FullScreenOwner& owner, const std::string& file) {
    if (OpenForm && OpenForm->IsLoaded() && &OpenForm->Owner() == &owner) OpenForm->ShowFile(file);
}

}  // namespace maxform
