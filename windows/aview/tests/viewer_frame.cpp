/*
 * Hosts real viewer windows in an MDI frame and answers the question window from a timer, so that
 * tests can drive both without a user. Window and timer procedures carry no object pointer, so the
 * MDI client and the answers live in file-level variables, which allows one ViewerFrame and one
 * QuestionAnswers at a time. Viewer starts and answers alike happen only while this thread handles
 * messages, in Pump or in a modal loop.
 */
#include "windows/aview/tests/viewer_frame.h"

#include <memory>

#include "core/settings_file.h"
#include "core/slots/viewer_slots.h"
#include "platform/app.h"
#include "platform/testing/own_window.h"
#include "windows/aview/aview.h"
#include "windows/common/main_window_access.h"
#include "windows/yesnoall/yes_no_all.h"

namespace aview_test {

namespace {

// Null until the client exists, so messages sent while the frame is being created are handled as
// for a frame without one.
HWND mdiClient = nullptr;

LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefFrameProcA(h, mdiClient, m, w, l); }

struct Answering {
    std::vector<int> buttons;
    std::vector<QuestionAnswers::Shown> asked;
    HWND last = nullptr;
};
Answering answering;

std::string TextOf(HWND w) {
    char text[1024] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}

// Each tick answers at most one showing. Once the buttons are used up, further windows stay open
// unanswered.
void CALLBACK AnswerNow(HWND, UINT, UINT_PTR, DWORD) {
    HWND window = rt::OwnVisibleWindow("TarvelYesNoAll");
    // The click is only posted, so the same window may still be visible at the next tick; last
    // keeps it from using up a second answer.
    if (!window || window == answering.last) return;
    if (answering.asked.size() >= answering.buttons.size()) return;
    answering.last = window;
    answering.asked.push_back({TextOf(window), TextOf(GetDlgItem(window, yesnoall::IDC_LABEL1))});
    // The showing was just added, so the first has size 1 and takes buttons[0].
    int button = answering.buttons[answering.asked.size() - 1];
    PostMessageA(GetDlgItem(window, yesnoall::IDC_COMMAND1_0 + button), BM_CLICK, 0, 0);
}

}  // namespace

QuestionAnswers::QuestionAnswers(std::vector<int> buttons) {
    answering = Answering{std::move(buttons), {}, nullptr};
    // With no window given, the timer belongs to this thread and the system picks its id, which
    // KillTimer needs later.
    timer_ = SetTimer(nullptr, 0, 20, AnswerNow);
}

QuestionAnswers::~QuestionAnswers() { KillTimer(nullptr, timer_); }

const std::vector<QuestionAnswers::Shown>& QuestionAnswers::Asked() const { return answering.asked; }

void Pump(DWORD ms) {
    DWORD end = GetTickCount() + ms;
    // The signed difference survives the tick count's wrap: with end at 0x10 and now at 0xFFFFFFF0
    // it is 32 ms.
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
}

ViewerFrame::ViewerFrame(const std::string& appDirectory) {
    rt::App::SetPath(appDirectory);
    WNDCLASSA wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ViewerTestFrame";
    RegisterClassA(&wc);
    frame_ = CreateWindowExA(0, "ViewerTestFrame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 650, nullptr,
                             nullptr, wc.hInstance, nullptr);
    if (!frame_) return;
    CLIENTCREATESTRUCT ccs{};
    mdiClient = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 880, 600,
                                frame_, nullptr, wc.hInstance, &ccs);
    windows::MainWindow().MdiClient = [] { return static_cast<void*>(mdiClient); };
    core::SetViewerFactory([] { return std::make_unique<aview::AView>(); });
}

ViewerFrame::~ViewerFrame() {
    // Slots count from 1. The viewers go first, while the frame and client that hold them still
    // exist.
    for (int slot = 1; slot <= core::kViewerSlots; ++slot)
        if (rt::Form* viewer = core::FileViewer(slot)) viewer->Unload();
    rt::CollectUnloadedForms();
    if (frame_) DestroyWindow(frame_);
    windows::MainWindow().MdiClient = nullptr;
    mdiClient = nullptr;
}

aview::AView* ViewerFrame::OpenViewer(const std::string& directory) {
    core::LastDirectory = directory;
    // The directory is set and stored before the viewer is made, because its start lists it.
    core::Update_Private_INI(core::SettingDirectory);
    core::MakeNewViewer();
    aview::AView* viewer = core::FileViewerAs<aview::AView>(core::ActiveViewer);
    Pump(300);  // the one-shot start lists the directory
    return viewer;
}

}  // namespace aview_test
