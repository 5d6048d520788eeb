// The program's entry point: start-up with its three windows, then, when the
// main window's load could not run its loop, the plain message loop for as
// long as windows remain.
#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "core/program_globals.h"
#include "core/registry/reg_form.h"
#include "core/slots/viewer_slots.h"
#include "core/startup/startup.h"
#include "core/startup/startup_texts.h"
#include "windows/aview/aview.h"
#include "windows/mainform/main_form.h"
#include "windows/splash/splash.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    core::SetViewerFactory([] { return std::make_unique<aview::AView>(); });

    auto mainForm = std::make_unique<mainform::MainForm>();
    mainForm->UnloadSplash = [] { splash::UnloadSplash(); };
    core::StartupWindows windows;
    windows.ShowSplash = [] { splash::ShowSplash(); };
    windows.LoadRegForm = [] { core::Reg_Form().Load(); };
    windows.LoadMainForm = [&] { mainForm->Load(); };
    windows.MainWindow = mainForm.get();

    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    core::Main(windows, core::CommandLineFilePath(commandLine ? commandLine : "", current));

    // Reached when the main window's load ended early: windows live on.
    mainform::MainForm::RunMessageLoop();
    return 0;
}
