// `Main`: the program's start-up, step by step. The step numbers are the
// ones an error report carries ("Main18").
#include "core/main_window.h"
#include "core/error_report.h"
#include "core/force_formats.h"
#include "core/program_globals.h"
#include "core/settings_file.h"
#include "core/startup/startup.h"
#include "core/startup/startup_globals.h"
#include "core/appearance/fonts.h"
#include "core/catalogue/create_reg_collection.h"
#include "core/registry/regdb.h"
#include "core/startup/startup_texts.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace core {

namespace {
std::string WindowsDirectoryText() {
    char buffer[256] = {};  // 255 NUL characters and one more
    GetWindowsDirectoryA(buffer, 255);
    return std::string(buffer);  // the text before the first NUL
}
}  // namespace

void Main(const StartupWindows& windows, const std::string& commandLine) {
    SetMainWindow(windows.MainWindow);
    int step = 0;
    try {
        step = 1;
        CheckSupportLibraries();  // steps 1 to 3
        step = 4;
        MoveCopyRefresh = false;
        step = 5;
        HWND running = FindWindowA(nullptr, kMainWindowCaption);
        if (windows.ShowSplash) windows.ShowSplash();
        step = 6;
        if (running) CloseWindowByHandle(running);
        step = 7;
        HWND frame = FindMDIWindow(kMainWindowCaption);
        if (frame) CloseWindowByHandle(frame);
        step = 8;
        if (windows.LoadRegForm) windows.LoadRegForm();
        step = 9;
        RegDB_WakeUp("Tarvel32");
        step = 10;
        FileToOpen = commandLine;
        VersionText = BuildVersionText(rt::App::Major(), rt::App::Minor(), rt::App::Revision());
        step = 11;
        WindowsDirectory = WindowsDirectoryText();
        step = 12;
        WindowsVersion = GetWindowsVersion();
        if (WindowsVersion < 351) {
            rt::MsgBox("This program requires Microsoft Windows '95 or later.", rt::vbInformation, "Tarvel 32");
            rt::End();
        }
        step = 13;
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));  // until the catalogue is built
        if (Help_File_In_Path() != -1) HelpFileMissing();
        step = 16;
        VersionCtrZentaro();
        LaunchCount = 0;
        step = 17;
        Get_Private_INI(SettingLaunches);
        Get_Private_INI(SettingLaunchesWriteTest);
        step = 18;
        Get_Private_INI(SettingPosition);
        Get_Private_INI_Font(FontFixed);
        Get_Private_INI_Font(FontPrinter);
        Get_Private_INI_Font(FontDisplay);
        Get_Private_INI(SettingBackColor);
        Get_Private_INI(SettingForeColor);
        Get_Private_INI(SettingUseApp);
        Get_Private_INI(SettingFull);
        Get_Private_INI(SettingRefreshFileList);
        FileInfo = BooleanFromText(RegDB_GetValue("FileInfo", "True"));
        step = 19;
        Create_Reg_Collection();
        step = 191;
        LoadForceFormats();
        step = 192;
        if (windows.LoadMainForm) windows.LoadMainForm();
        step = 55;
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, LocationWithStep("Main", step));
    }
}

}  // namespace core
