#include "windows/mainform/help_engine.h"

#include <utility>

namespace mainform {

namespace {
HelpEngine& Engine() {
    static HelpEngine engine;
    return engine;
}
}  // namespace

HelpEngine SetHelpEngine(HelpEngine engine) {
    HelpEngine previous = std::move(Engine());
    Engine() = std::move(engine);
    return previous;
}

void CallHelp(HWND owner, const char* file, UINT command, ULONG_PTR data) {
    if (Engine()) {
        Engine()(owner, file, command, data);
        return;
    }
    WinHelpA(owner, file, command, data);
}

}  // namespace mainform
