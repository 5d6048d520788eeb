// The main window's menu commands. They act on the active viewer window
// (nothing happens while no viewer window is active), on every loaded
// window (colours, fonts, the information panels) or on the program's
// settings, and open the program's dialogs and the help engine.
#include <optional>
#include <string>

#include "core/appearance/cmdialog.h"
#include "core/appearance/colours.h"
#include "core/appearance/fonts.h"
#include "core/error_report.h"
#include "core/program_globals.h"
#include "core/registry/regdb.h"
#include "core/settings_file.h"
#include "core/slots/viewer_slots.h"
#include "core/startup/startup.h"
#include "core/startup/startup_globals.h"
#include "platform/conversions.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/win_handles.h"
#include "windows/about/about.h"
#include "windows/aview/aview.h"
#include "windows/fontform/font_form.h"
#include "windows/mainform/help_engine.h"
#include "windows/mainform/main_form.h"
#include "windows/movecopy/move_copy_form.h"
#include "windows/options/tarvel_options.h"

namespace mainform {

namespace {

constexpr int kHelpContentsContext = 10;

constexpr const char* kNoPrinterMessage =
    "There is no printer to set up.\r\n\r\n"
    "Add a printer from the Windows Control Panel, then choose Printer Setup again.";

// The active viewer window, nullptr while there is none.
aview::AView* ActiveAView() {
    if (core::ActiveViewer == 0) return nullptr;
    return core::FileViewerAs<aview::AView>(core::ActiveViewer);
}

int IndexOf(int id) {
    std::optional<MenuPlace> place = PlaceOfCommand(id);
    return place ? place->index : 0;
}

// Calls an operation by name on one window; a window without it is passed over.
void CallIfItHas(rt::Form& window, rt::FormOperation operation) {
    try {
        (window.*operation)();
    } catch (const rt::RuntimeError& e) {
        if (e.Number() != rt::errNotSupported) throw;
    }
}

bool IsViewerWindow(const rt::Form& window) { return window.Tag.compare(0, 8, "FileView") == 0; }

}  // namespace

void MainForm::OnCommand(int id) {
    std::optional<MenuPlace> place = PlaceOfCommand(id);
    if (!place) return;
    switch (place->menu) {
        case MenuFile: MenuFile_Click(id); break;
        case MenuEdit: MenuEdit_Click(id); break;
        case MenuOps: MenuOps_Click(id); break;
        case MenuWindows: MenuWindows_Click(id); break;
        case menuhelp: menuhelp_Click(id); break;
    }
}

// ---- File ----

void MainForm::MenuFile_Click(int id) {
    try {
        switch (id) {
            case IDM_NEWVIEWER: core::MakeNewViewer(); break;
            case IDM_RENAME:
                if (aview::AView* viewer = ActiveAView()) {
                    rt::ListView& list = viewer->ListView1().View();
                    list.StartLabelEdit(list.SelectedItem());
                }
                break;
            case IDM_DELETE:
                if (aview::AView* viewer = ActiveAView()) viewer->pCommand3_Click();
                break;
            case IDM_MOVECOPY: movecopy::ShowMoveCopy(); break;
            case IDM_FONTS: fontform::ShowFontForm(Hwnd()); break;
            case IDM_FORECOLOR: ChangeColour(core::WindowForeColor, core::SettingForeColor); break;
            case IDM_BACKCOLOR: ChangeColour(core::WindowBackColor, core::SettingBackColor); break;
            case IDM_PRINT:
                if (aview::AView* viewer = ActiveAView()) viewer->pPrint();
                break;
            case IDM_PRINTSETUP: PrinterSetup(); break;
            case IDM_EXIT: Unload(); break;
            default: break;
        }
    } catch (const rt::RuntimeError& e) {
        if (e.Number() == rt::errDialogCancelled) return;
        core::FailUnexpected(e, core::LocationWithStep("MenuFile", IndexOf(id)));
    }
}

void MainForm::ChangeColour(int32_t& colour, int16_t setting) {
    int32_t chosen = core::ShowColorDialog();
    if (chosen == -1) return;  // cancelled: nothing changes
    colour = chosen;
    core::Update_Private_INI(setting);
    rt::CallOnEveryLoadedForm(&rt::Form::pColor);
}

void MainForm::PrinterSetup() {
    rt::CommonDialog& dialog = core::CMDialog1();
    dialog.PrinterDefault = true;  // the choice becomes the system's default printer
    // The program says itself that there is no printer.
    dialog.Flags = rt::kFlagPrintSetup | rt::kFlagNoPrinterWarning;
    try {
        dialog.SetAction(rt::kActionPrinter);
    } catch (const rt::RuntimeError& e) {
        if (!rt::IsNoPrinterError(e.Number())) throw;
        rt::MsgBox(kNoPrinterMessage, rt::vbExclamation, "Tarvel 32");
    }
}

// ---- Clipboard ----

void MainForm::MenuEdit_Click(int id) {
    try {
        aview::AView* viewer = ActiveAView();
        if (!viewer) return;
        if (id == IDM_SELECTALL) viewer->TheView().SetSelectAll(1);
        if (id == IDM_COPYSELECTED) viewer->TheView().SetCopySelected(1);
    } catch (const rt::RuntimeError& e) {
        core::ReportError(core::UnexpectedErrorMessage(e.Number()), "Mainform:MewnuEdit_Click");
    }
}

// ---- Options ----

void MainForm::MenuOps_Click(int id) {
    int step = 0;
    try {
        switch (id) {
            case IDM_USEAPP:
                core::UseApp = ToggleMenuCheck(menus_, id);
                core::Update_Private_INI(core::SettingUseApp);
                break;
            case IDM_USEFIXED: ToggleFixedFont(step); break;
            case IDM_FILEINFO: ToggleFileInfo(); break;
            case IDM_REFRESHLIST:
                core::Refresh_FileList = ToggleMenuCheck(menus_, id);
                core::Update_Private_INI(core::SettingRefreshFileList);
                break;
            case IDM_OPTIONS: options::ShowTarvelOptions(Hwnd()); break;
            default: break;
        }
    } catch (const rt::RuntimeError& e) {
        core::ReportError(core::UnexpectedErrorMessage(e.Number()),
                          "Mainform:MenuOps_Click" + rt::Format(IndexOf(id), "0") + rt::Format(step, "0"));
    }
}

void MainForm::ToggleFixedFont(int& step) {
    const bool fixed = ToggleMenuCheck(menus_, IDM_USEFIXED);
    // The steps count only while the fixed font is being switched on.
    auto mark = [&](int n) {
        if (fixed) step = n;
    };
    core::UseFixed = fixed ? -1 : 0;
    core::Update_Private_INI(core::SettingUseFixed);
    mark(1);
    mark(2);
    rt::Forms().ForEach([&](rt::Form& window) {
        mark(3);
        for (rt::Control* control : window.Controls()) {
            mark(4);
            if (control->Kind() != rt::ControlKind::ViewerControl) continue;
            if (fixed) {
                step = 5;
                step = 6;
                control->SetFontName(core::FixedFontName);
                step = 7;
                control->SetFontSize(core::FixedFontSize);
                step = 8;
                control->SetFontBold(core::FixedFontBold != 0);
            } else if (!core::DisplayFontName.empty()) {
                // A display font never chosen leaves the controls' fonts as they are.
                control->SetFontName(core::DisplayFontName);
                control->SetFontSize(core::DisplayFontSize);
                control->SetFontBold(core::DisplayFontBold != 0);
            }
            CallIfItHas(window, &rt::Form::pTheViewFontChange);
        }
    });
    core::Update_Private_INI(core::SettingUseFixed);
}

void MainForm::ToggleFileInfo() {
    core::FileInfo = ToggleMenuCheck(menus_, IDM_FILEINFO);
    core::RegDB_SetValue("FileInfo", core::FileInfo ? "True" : "False");
    rt::Forms().ForEach([](rt::Form& window) {
        if (!IsViewerWindow(window)) return;
        if (!core::FileInfo) {
            if (auto* viewer = dynamic_cast<aview::AView*>(&window)) viewer->HideFileInfo();
        }
        CallIfItHas(window, &rt::Form::pResize);
    });
}

// ---- Window ----

void MainForm::MenuWindows_Click(int id) {
    switch (id) {
        case IDM_FULLSCREEN:
            core::Full = ToggleMenuCheck(menus_, id);
            core::Update_Private_INI(core::SettingFull);
            break;
        case IDM_ARRANGE: SendMessageA(client_, WM_MDIICONARRANGE, 0, 0); break;
        case IDM_CASCADE: SendMessageA(client_, WM_MDICASCADE, 0, 0); break;
        case IDM_TILEVERTICAL: SendMessageA(client_, WM_MDITILE, MDITILE_VERTICAL, 0); break;
        case IDM_TILEHORIZONTAL: SendMessageA(client_, WM_MDITILE, MDITILE_HORIZONTAL, 0); break;
        default: break;
    }
}

// ---- Help ----

void MainForm::menuhelp_Click(int id) {
    try {
        rt::WaitCursor hourglass;
        const bool found = core::Help_File_In_Path() == -1;
        if (!found && (id == IDM_HELPSEARCH || id == IDM_HELPONHELP)) {
            core::HelpFileMissing();
            return;
        }
        switch (id) {
            case IDM_HELPCONTENTS:
                // Called with the last known path even when the file was not found now.
                CallHelp(Hwnd(), core::HelpFilePath.c_str(), HELP_CONTEXT, kHelpContentsContext);
                break;
            case IDM_HELPSEARCH:
                // An empty keyword opens the engine's search on its list of keywords.
                CallHelp(Hwnd(), core::HelpFilePath.c_str(), HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>(""));
                break;
            case IDM_HELPONHELP: CallHelp(Hwnd(), nullptr, HELP_HELPONHELP, 0); break;
            case IDM_ABOUT:
                SetCursor(LoadCursorA(nullptr, IDC_ARROW));
                about::ShowAbout(Hwnd());
                break;
            default: break;
        }
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "MenuHelp_Click");
    }
}

}  // namespace mainform
