// A file shown by a viewer module's view window: the control creates the
// window by the kind's class name and drives it with VWM_ messages.
#pragma once

#include <memory>

#include "control/kind_view.h"

namespace ztview {

class ModuleView : public KindView {
public:
    // Creates the kind's view window as a visible child filling the control;
    // nullptr when the window cannot be created.
    static std::unique_ptr<ModuleView> Create(ControlServices& services, int kind);
    ~ModuleView() override;

    HWND Window() const override { return hwnd_; }
    OpenOutcome Open(const std::string& path, int kind) override;
    void ApplyFont(const LOGFONTA& font) override;
    void SelectAll() override;
    void Copy() override;
    int Find(const std::string& text, bool matchCase) override;
    void Print(HDC printer) override;
    void Stop() override;

private:
    ModuleView(HWND hwnd, int kind) : hwnd_(hwnd), kind_(kind) {}
    HWND hwnd_;
    int kind_;
};

}  // namespace ztview
