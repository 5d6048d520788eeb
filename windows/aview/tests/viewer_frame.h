// A real MDI frame for the viewer-window tests: the main window's MDI
// client as the viewer windows find it, viewer windows made as the program
// makes them (MakeNewViewer), and a pump for their timers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace aview {
class AView;
}

namespace aview_test {

class ViewerFrame {
public:
    // The settings file goes into appDirectory.
    explicit ViewerFrame(const std::string& appDirectory);
    ~ViewerFrame();
    ViewerFrame(const ViewerFrame&) = delete;
    ViewerFrame& operator=(const ViewerFrame&) = delete;
    explicit operator bool() const { return frame_ != nullptr; }

    // A new viewer window in the next free slot, listing the directory once its start has run; nullptr on failure.
    aview::AView* OpenViewer(const std::string& directory);

private:
    HWND frame_ = nullptr;
};

// Handles this thread's messages for the time given.
void Pump(DWORD ms);

// Answers the question window as a user would, one button a showing, in
// order, for as long as the object lives; what each showing said is kept.
class QuestionAnswers {
public:
    explicit QuestionAnswers(std::vector<int> buttons);
    ~QuestionAnswers();
    QuestionAnswers(const QuestionAnswers&) = delete;
    QuestionAnswers& operator=(const QuestionAnswers&) = delete;

    struct Shown {
        std::string Caption, Label;
    };
    const std::vector<Shown>& Asked() const;

private:
    UINT_PTR timer_ = 0;
};

}  // namespace aview_test
