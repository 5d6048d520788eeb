#include "windows/aview/print_services.h"

#include <windows.h>
#include <shellapi.h>

#include "core/launch/system_launch_services.h"
#include "core/printing/gdi_page_target.h"
#include "core/printing/kept_clipboard.h"
#include "core/registry/regdb.h"
#include "platform/app.h"
#include "platform/yield.h"
#include "windows/common/main_window_access.h"
#include "windows/fontform/font_form.h"

namespace aview {

namespace {

HWND MainWindowHandle() {
    auto& main = windows::MainWindow();
    HWND client = static_cast<HWND>(main.MdiClient ? main.MdiClient() : nullptr);
    return client ? GetParent(client) : nullptr;
}

}  // namespace

std::function<void()>& PrinterFontWindow() {
    static std::function<void()> window = [] { fontform::ShowFontForm(MainWindowHandle()); };
    return window;
}

std::string SystemPrintServices::CopiedText(const std::function<void()>& copy) {
    return core::CopiedTextKeepingClipboard(MainWindowHandle(), copy);
}

std::unique_ptr<core::PageTarget> SystemPrintServices::OpenDefaultPrinter() {
    return core::OpenDefaultPrinter(MainWindowHandle());
}

void SystemPrintServices::SetStatusText(const std::string& text) { windows::SetStatusText(text); }

std::string SystemPrintServices::TypeOfExtension(const std::string& extension) { return core::RegDB_Ext(extension); }

bool SystemPrintServices::TypeHasPrintCommand(const std::string& type) { return core::RegDB_ShellPrint(type); }

std::string SystemPrintServices::ShortPathName(const std::string& path) {
    return core::TheSystemLaunchServices().ShortPathName(path);
}

bool SystemPrintServices::ShellPrint(const std::string& path) {
    std::string directory = rt::App::Path();
    HINSTANCE result = ShellExecuteA(MainWindowHandle(), "print", path.c_str(), nullptr, directory.c_str(),
                                     SW_SHOWMINIMIZED);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void SystemPrintServices::ShowFontWindow() {
    if (PrinterFontWindow()) PrinterFontWindow()();
}

void SystemPrintServices::DoEvents() { rt::DoEvents(); }

}  // namespace aview
