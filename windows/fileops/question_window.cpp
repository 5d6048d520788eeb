#include "windows/fileops/question_window.h"

#include "core/program_globals.h"

namespace fileops {

int16_t AskYesNoAll(QuestionWindow& window, const std::string& caption, const std::string& label) {
    core::YesNoAllAnswer = kAnswerCancel;
    window.ShowModal(caption, label);
    return core::YesNoAllAnswer;
}

}  // namespace fileops
