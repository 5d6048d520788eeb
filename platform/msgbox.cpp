#include "platform/msgbox.h"

#include "platform/app.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace rt {

namespace {
MsgBoxHandler& Handler() {
    static MsgBoxHandler handler;
    return handler;
}
}  // namespace

int MsgBox(const std::string& text, int style, const std::string& title) {
    const std::string& shownTitle = title.empty() ? std::string(App::Title) : title;
    if (Handler()) return Handler()(text, style, shownTitle);
#ifdef _WIN32
    return MessageBoxA(GetActiveWindow(), text.c_str(), shownTitle.c_str(),
                       static_cast<UINT>(style) | MB_TASKMODAL);
#else
    (void)style;
    return vbOK;
#endif
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler) {
    MsgBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

}  // namespace rt
