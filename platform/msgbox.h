// Message boxes by style number, as the run time's MsgBox gave them. Tests
// install a handler that records each box and answers as scripted.
#pragma once

#include <functional>
#include <string>

namespace rt {

// Style numbers: buttons 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel,
// 4 Yes/No, 5 Retry/Cancel; icons 16 critical, 32 question, 48 exclamation,
// 64 information; 256/512 second/third default button.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5, vbCritical = 16, vbQuestion = 32, vbExclamation = 48,
    vbInformation = 64, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};

// Answers, the same numbers as the system's IDOK ... IDNO.
enum MsgBoxResult : int {
    vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7,
};

using MsgBoxHandler = std::function<int(const std::string& text, int style, const std::string& title)>;

// Shows a box; an empty title gives the application title "Tarvel32".
int MsgBox(const std::string& text, int style = vbOKOnly, const std::string& title = "");

// Replaces the box (nullptr restores the system's); returns the previous handler.
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler);

}  // namespace rt
