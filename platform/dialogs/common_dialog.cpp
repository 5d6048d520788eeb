/*
 * Runs the colour, font and printer dialogs and turns their outcome into member values or a raised
 * error. SetAction checks the action, lets a script answer if one is set, and otherwise calls the
 * matching Show method. On Windows each Show method fills a system structure from the members and
 * sends a failed call to RaiseDialogFailure, so the members change just after an accepted dialog.
 * The script and the init hook are shared by all CommonDialog objects.
 */
#include "platform/dialogs/common_dialog.h"

#include "platform/runtime_error.h"

#ifdef _WIN32
#include <windows.h>
#include <commdlg.h>
#include <winspool.h>

#include <cstring>
#endif

namespace rt {

namespace {

// Raised for dialog failures that have no error number of their own.
constexpr int32_t kDialogFailure = -32768;

DialogScript& Script() {
    static DialogScript script;
    return script;
}

DialogInitHook& InitHook() {
    static DialogInitHook hook;
    return hook;
}

#ifdef _WIN32
UINT_PTR CALLBACK WatchDialog(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG && InitHook()) InitHook()(dialog);
    // Zero leaves the message to the dialog's own procedure.
    return 0;
}

[[noreturn]] void RaiseDialogFailure() {
    // The code belongs to the latest common dialog call, so it must be read before another one is
    // made. Zero means that the user cancelled or closed the dialog.
    DWORD code = CommDlgExtendedError();
    if (code == 0) Raise(errDialogCancelled);
    if (code == CFERR_NOFONTS) Raise(errNoFonts);
    if (code == PDERR_NODEFAULTPRN) Raise(errNoDefaultPrinter);
    if (code == PDERR_NODEVICES) Raise(errNoPrinterDevices);
    if (code == PDERR_PRINTERNOTFOUND) Raise(errPrinterNotFound);
    Raise(kDialogFailure);
}

// The default printer's device context, for the dialog's printer fonts.
HDC DefaultPrinterDC() {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    // PD_RETURNDEFAULT fills the structure without showing a dialog and needs both memory handles
    // null on entry, which the zeroing provides.
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!PrintDlgA(&pd)) return nullptr;
    // Only the device context is wanted, so the two blocks are freed here; the caller must delete
    // the context.
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    return pd.hDC;
}
#endif

}  // namespace

DialogScript SetDialogScript(DialogScript script) {
    // The old script is handed back so that a caller can restore it later.
    DialogScript previous = std::move(Script());
    Script() = std::move(script);
    return previous;
}

DialogInitHook SetDialogInitHook(DialogInitHook hook) {
    DialogInitHook previous = std::move(InitHook());
    InitHook() = std::move(hook);
    return previous;
}

void CommonDialog::SetAction(int action) {
    // This test comes before the script, so an unknown action fails even when the dialogs are
    // scripted.
    if (action != kActionColor && action != kActionFont && action != kActionPrinter) Raise(errInvalidProperty);
    if (Script()) {
        // False from the script stands for a cancel; an error that it raises passes through
        // unchanged.
        if (!Script()(*this, action)) Raise(errDialogCancelled);
        return;
    }
    if (action == kActionColor) ShowColor();
    else if (action == kActionFont) ShowFont();
    else ShowPrinter();
}

#ifdef _WIN32

void CommonDialog::ShowColor() {
    // Static, so the custom colours a user mixes are offered again the next time, whichever object
    // shows the dialog.
    static COLORREF custom[16] = {};
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = static_cast<HWND>(Owner);
    cc.rgbResult = static_cast<COLORREF>(Color & 0xFFFFFF);
    cc.lpCustColors = custom;
    cc.Flags = static_cast<DWORD>(Flags);
    if (InitHook()) {
        cc.Flags |= CC_ENABLEHOOK;
        cc.lpfnHook = WatchDialog;
    }
    if (!ChooseColorA(&cc)) RaiseDialogFailure();
    Color = static_cast<OleColor>(cc.rgbResult);
}

void CommonDialog::ShowFont() {
    HDC printer = nullptr;
    if (Flags & CF_PRINTERFONTS) {
        printer = DefaultPrinterDC();
        // Without a printer there are no printer fonts to offer.
        if (!printer && !(Flags & CF_SCREENFONTS)) Raise(errNoFonts);
    }
    // Deletes the context on every way out, including the exception from RaiseDialogFailure.
    struct PrinterDC {
        HDC dc;
        ~PrinterDC() { if (dc) DeleteDC(dc); }
    } printerOwner{printer};

    LOGFONTA lf{};
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    // The size is rounded to tenths of a point, then turned into pixels: 12 points at 96 dpi is
    // 120 * 96 / 720 = 16, passed as -16 for character height.
    lf.lfHeight = -MulDiv(static_cast<int>(FontSize * 10 + 0.5), dpi, 720);
    lf.lfWeight = FontBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = FontItalic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The copy stops one short of the field, and the zeroed structure supplies the closing null
    // for a long name.
    strncpy(lf.lfFaceName, FontName.c_str(), LF_FACESIZE - 1);

    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = static_cast<HWND>(Owner);
    cf.hDC = printer;
    cf.lpLogFont = &lf;
    cf.Flags = static_cast<DWORD>(Flags) | CF_INITTOLOGFONTSTRUCT;
    // Printer fonts need a device context, so without one the dialog is asked for screen fonts
    // alone.
    if (!printer) cf.Flags &= ~static_cast<DWORD>(CF_PRINTERFONTS);
    if (InitHook()) {
        cf.Flags |= CF_ENABLEHOOK;
        cf.lpfnHook = WatchDialog;
    }
    if (!ChooseFontA(&cf)) RaiseDialogFailure();
    FontName = lf.lfFaceName;
    // iPointSize is in tenths of a point, so 120 becomes 12.
    FontSize = cf.iPointSize / 10.0;
    // Any weight from 600 up counts as bold.
    FontBold = lf.lfWeight >= FW_SEMIBOLD;
    FontItalic = lf.lfItalic != 0;
}

namespace {
// True when the system knows at least one printer, local or connected.
bool AnyPrinterInstalled() {
    DWORD needed = 0, count = 0;
    // The call has no buffer and is made for its size answer alone: with a printer present it
    // fails but sets needed above zero. Its result is therefore not tested.
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    return needed > 0;
}

// The device name that the printer dialog's DEVNAMES block holds.
std::string DeviceNameOf(HGLOBAL devNames) {
    std::string name;
    if (!devNames) return name;
    if (auto* names = static_cast<DEVNAMES*>(GlobalLock(devNames))) {
        // The offset counts characters from the start of the block, which are bytes in the ANSI
        // form. The name is copied before the block is unlocked.
        name = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
        GlobalUnlock(devNames);
    }
    return name;
}
}  // namespace

void CommonDialog::ShowPrinter() {
    // Without a printer the system's dialog cannot be shown; some systems
    // warn on their own and then answer as if the user had cancelled.
    if (!AnyPrinterInstalled()) Raise(errNoPrinterDevices);
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = static_cast<HWND>(Owner);
    pd.Flags = static_cast<DWORD>(Flags);
    if (InitHook()) {
        // The set-up form and the print form have separate hook flags; both procedures are filled
        // in, and the flag selects the one used.
        pd.Flags |= (pd.Flags & PD_PRINTSETUP) ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK;
        pd.lpfnSetupHook = WatchDialog;
        pd.lpfnPrintHook = WatchDialog;
    }
    BOOL chosen = PrintDlgA(&pd);
    // Built after the dialog returns, it frees whatever handles the dialog left in pd, also when
    // the failure below throws.
    struct Blocks {
        PRINTDLGA& pd;
        ~Blocks() {
            if (pd.hDevMode) GlobalFree(pd.hDevMode);
            if (pd.hDevNames) GlobalFree(pd.hDevNames);
            if (pd.hDC) DeleteDC(pd.hDC);
        }
    } owner{pd};
    if (!chosen) RaiseDialogFailure();
    if (PrinterDefault) {
        // The name must be read while owner still holds the block; without a block it is empty and
        // the default printer stays as it was.
        std::string device = DeviceNameOf(pd.hDevNames);
        if (!device.empty()) SetDefaultPrinterA(device.c_str());
    }
}

#else

// No system dialogs without Windows: only scripted dialogs answer.
void CommonDialog::ShowColor() { Raise(errDialogCancelled); }
void CommonDialog::ShowFont() { Raise(errNoFonts); }
void CommonDialog::ShowPrinter() { Raise(errNoDefaultPrinter); }

#endif

}  // namespace rt
