// The modal question with "&Yes", "Yes to &All", "&No" and "&Cancel" that
// deleting several files and the move-and-copy loop ask, as the operations
// see it; windows/yesnoall holds the real window.
#pragma once

#include <cstdint>
#include <string>

namespace fileops {

// The buttons by their index, as core::YesNoAllAnswer holds them.
enum YesNoAllButton : int16_t { kAnswerYes = 0, kAnswerYesToAll = 1, kAnswerNo = 2, kAnswerCancel = 3 };

class QuestionWindow {
public:
    virtual ~QuestionWindow() = default;
    // Shows the question modally with the label text; an empty caption keeps
    // the window's own. A button sets core::YesNoAllAnswer before the window goes.
    virtual void ShowModal(const std::string& caption, const std::string& label) = 0;
};

// Asks and gives the button pressed. The answer starts as Cancel, so a window
// closed without a button (its close box, Alt+F4, the program ending) never
// counts as Yes or Yes to All.
int16_t AskYesNoAll(QuestionWindow& window, const std::string& caption, const std::string& label);

}  // namespace fileops
