// What Quick_Print needs from the running program: the clipboard kept as it
// was, the default printer, the main window's status text and handle, the
// registry's print commands, the shell's "print" verb and the font window.
#pragma once

#include <functional>

#include "core/printing/quick_print.h"

namespace aview {

class SystemPrintServices : public core::PrintServices {
public:
    std::string CopiedText(const std::function<void()>& copy) override;
    std::unique_ptr<core::PageTarget> OpenDefaultPrinter() override;
    void SetStatusText(const std::string& text) override;
    std::string TypeOfExtension(const std::string& extension) override;
    bool TypeHasPrintCommand(const std::string& type) override;
    std::string ShortPathName(const std::string& path) override;
    bool ShellPrint(const std::string& path) override;
    void ShowFontWindow() override;
    void DoEvents() override;
};

// The font window that printing opens when the printer font is not usable:
// the font selector, shown modal over the main window; tests replace it.
std::function<void()>& PrinterFontWindow();

}  // namespace aview
