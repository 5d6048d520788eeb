/*
 * Keeps one window for the whole program and hands out the registry control it owns. Registry1
 * loads the window when needed and then asks it for the control, which is made at first use: the
 * system's registry on Windows, one in memory elsewhere.
 */
#include "core/registry/reg_form.h"

#include "core/error_report.h"
#include "platform/runtime_error.h"

#ifdef _WIN32
#include "platform/forms/win_form.h"
#else
#include "platform/registry/memory_registry.h"
#endif

namespace core {

namespace {

#ifdef _WIN32
using FormBase = rt::WinForm;
#else
using FormBase = rt::Form;
#endif

class RegFormWindow final : public FormBase {
public:
    RegFormWindow() : FormBase("Reg_Form") {}

    rt::RegistryControl& Control() {
        if (!control_) {
#ifdef _WIN32
            control_ = rt::MakeSystemRegistry();
#else
            control_ = std::make_unique<rt::MemoryRegistry>();
#endif
        }
        return *control_;
    }
    // After the swap the caller owns the old control, so references taken from Registry1 earlier
    // last only as long as the caller keeps it. A nullptr leaves the place empty, and Control
    // fills it again.
    std::unique_ptr<rt::RegistryControl> Replace(std::unique_ptr<rt::RegistryControl> c) {
        std::swap(c, control_);
        return c;
    }

protected:
    void Form_Load() override {
        try {
#ifdef _WIN32
            // Borderless, no control box, not in the task bar, never shown.
            SetHwnd(CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "Reg_Form", WS_POPUP, 0, 0, 0, 0, nullptr,
                                    nullptr, GetModuleHandleA(nullptr), nullptr));
#endif
        } catch (const rt::RuntimeError& e) {
            FailUnexpected(e, "Reg_Form:Form_Load");
        }
    }

private:
    std::unique_ptr<rt::RegistryControl> control_;
};

RegFormWindow& TheRegForm() {
    // Never deleted, so the window stays usable while other static objects are destroyed at exit.
    static auto* form = new RegFormWindow;  // lives until the program ends
    return *form;
}

}  // namespace

rt::Form& Reg_Form() { return TheRegForm(); }

rt::RegistryControl& Registry1() {
    RegFormWindow& form = TheRegForm();
    if (!form.IsLoaded()) form.Load();
    return form.Control();
}

std::unique_ptr<rt::RegistryControl> SetRegistryControl(std::unique_ptr<rt::RegistryControl> control) {
    return TheRegForm().Replace(std::move(control));
}

}  // namespace core
