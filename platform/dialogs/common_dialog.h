// The common dialog control: the colour, font and printer dialogs, shown
// modal through Action (3 colour, 4 font, 5 printer). Error 32755 when the
// user cancels, 24574 when the font dialog finds no fonts to offer, and
// 28660, 28663 or 28664 when the printer dialog finds no printer.
//
// Flags are the system's CC_ and CF_ flags (1 starts the colour dialog on
// Color; 1 screen fonts, 2 printer fonts, 1024 no OEM or symbol character
// sets, 16384 fixed pitch only; 64 the printer dialog's set-up form). The
// font members are read after a font dialog and preset it before.
// PrinterDefault makes the printer chosen in the printer dialog the system's
// default printer.
//
// Tests script the dialogs with SetDialogScript (the script plays the user:
// it sets the members and returns false to cancel, or raises the dialog's
// error itself) or, in the Windows build,
// watch the real dialog with SetDialogInitHook.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/forms.h"

namespace rt {

constexpr int kActionColor = 3;
constexpr int kActionFont = 4;
constexpr int kActionPrinter = 5;

constexpr int32_t kFlagPrintSetup = 64;
// Without a printer the dialog fails with its error and shows no warning of its own.
constexpr int32_t kFlagNoPrinterWarning = 128;

// The printer dialog's failures when there is no printer to offer.
constexpr int errPrinterNotFound = 28660;
constexpr int errNoDefaultPrinter = 28663;
constexpr int errNoPrinterDevices = 28664;
constexpr bool IsNoPrinterError(int number) {
    return number == errPrinterNotFound || number == errNoDefaultPrinter || number == errNoPrinterDevices;
}

class CommonDialog {
public:
    std::string DialogTitle;
    OleColor Color = 0;
    int32_t Flags = 0;
    std::string FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool PrinterDefault = false;
    WindowHandle Owner = nullptr;  // the window that owns the modal dialog

    // Shows the dialog of the action.
    void SetAction(int action);

private:
    void ShowColor();
    void ShowFont();
    void ShowPrinter();
};

using DialogScript = std::function<bool(CommonDialog& dialog, int action)>;
// Replaces the real dialogs (nullptr restores them); returns the previous script.
DialogScript SetDialogScript(DialogScript script);

// Called with the real dialog's window once it is shown (Windows build).
using DialogInitHook = std::function<void(WindowHandle dialog)>;
DialogInitHook SetDialogInitHook(DialogInitHook hook);

}  // namespace rt
