// The main window's load when one of its steps fails: it reports, and what
// it had started before the failure keeps running.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/slots/viewer_slots.h"
#include "platform/app.h"
#include "platform/forms/forms.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "windows/mainform/main_form.h"

namespace {

class QuietViewer : public rt::Form {
public:
    QuietViewer() : rt::Form("AView", "FileView:") {}
    void Show() override {}
};

struct Ended {};

TEST(MainFormLoad, AFailedLoadLeavesTheMemoryTimerRunning) {
    core::ViewerFactory previous = core::SetViewerFactory([] { return std::make_unique<QuietViewer>(); });
    std::vector<std::string> boxes;
    rt::SetMsgBoxHandler([&](const std::string& t, int, const std::string&) { boxes.push_back(t); return 1; });
    rt::SetEndHandler([] { throw Ended{}; });
    auto form = std::make_unique<mainform::MainForm>();
    bool failed = false;
    // A step late in the load fails; the load reports it and returns without its loop.
    form->UnloadSplash = [&failed] {
        if (failed) return;
        failed = true;
        rt::Raise(rt::errOverflow);
    };
    bool ended = false;
    try {
        form->Load();
    } catch (const Ended&) {
        ended = true;
    }
    EXPECT_FALSE(ended);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(boxes.empty());
    ASSERT_TRUE(form->Hwnd());
    EXPECT_TRUE(KillTimer(form->Hwnd(), mainform::MainForm::kMemoryTimer));
    rt::SetMsgBoxHandler(nullptr);
    rt::SetEndHandler(nullptr);
    core::SetViewerFactory(previous);
    DestroyWindow(form->Hwnd());
    form.release();  // its unload would end the program
}

}  // namespace
