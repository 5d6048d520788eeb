/*
 * Carries out the panel's commands by setting members of the view in a fixed order and calling the
 * window's callbacks. Hex Mode, Play, Full Screen and Quick Print use the name the view holds; the
 * other file commands ask CurrentFileName. An unset callback is skipped, or counts as an empty
 * string or an unticked box.
 */
#include "windows/aview/view_commands.h"

#include "core/error_report.h"
#include "core/force_formats.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace aview {

namespace {

constexpr int16_t kHexDump = 2;
constexpr int16_t kAutomatic = 0;

}  // namespace

// Raises a subscript error outside 0 to kRows - 1; pForce keeps its -1 away from here.
int16_t ForcedKind(int row) {
    if (row < 0 || row >= core::ForceFormatTable::kRows) rt::Raise(rt::errSubscript);
    return core::ForceFormats.Code[static_cast<size_t>(row)];
}

std::string QuickViewProgram(const std::string& systemDirectory) { return systemDirectory + "\\viewers\\quikview.exe"; }

std::string QuickViewCommandLine(const std::string& shortPath) {
    std::string line = " -d -v -f:";
    // Quoted, so that a path the system gave no short form of still arrives whole.
    if (!shortPath.empty()) line += "\"" + shortPath + "\"";
    return line;
}

void ViewCommands::ShowHex_Click() {
    // Saved first, since dropping the file empties the view's name.
    std::string shown = view_.FileName();
    view_.SetFileName("");
    view_.SetTypecode(HexModeTicked && HexModeTicked() ? kHexDump : kAutomatic);
    view_.SetFileName(shown);
    view_.SetVisible(true);
}

void ViewCommands::pForce(int row) {
    if (row != -1) view_.SetTypecode(ForcedKind(row));
    view_.SetFileName(CurrentFileName ? CurrentFileName() : std::string());
}

void ViewCommands::pTheViewFontChange() { view_.SetFileName(CurrentFileName ? CurrentFileName() : std::string()); }

void ViewCommands::FindButton_Click() {
    try {
        view_.SetFindFlagA(false);
        view_.SetFindFlagB(false);
        view_.SetFindTextA("");
        // Stays last: setting this member starts the control's search, which must find the other
        // three already reset.
        view_.SetFindTextB("");
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "AView:FindButton_Error");
    }
}

void ViewCommands::PlayButton_Click() {
    // Whatever goes wrong, the button just gives no sound.
    try {
        if (PlaySound) PlaySound(view_.FileName());
    } catch (const rt::RuntimeError&) {
    }
}

void ViewCommands::PictureIcon_Click() {
    if (EnablePictureIcon) EnablePictureIcon(false);
    if (Launch) Launch(rt::TrimEnd(CurrentFileName ? CurrentFileName() : std::string()));
    if (EnablePictureIcon) EnablePictureIcon(true);
}

void ViewCommands::LaunchQuickView(const std::string& path) {
    try {
        // Trimmed before and after shortening, so no padding ends up inside the quotes.
        std::string shortPath = rt::Trim(ShortPathName ? ShortPathName(rt::Trim(path)) : std::string());
        runExe_.SetRunLine(QuickViewProgram(SystemDirectory ? SystemDirectory() : std::string()));
        runExe_.SetCommandLine(QuickViewCommandLine(shortPath));
        // Comes after both lines are set, since it starts what they describe over the view's
        // place.
        runExe_.StartProc(view_.Place());
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "AView:LaunchQuickView_Error");
    }
}

void ViewCommands::Picture2_Click() {
    if (ShowChooseFormat) ShowChooseFormat();
}

// An index other than these two does nothing.
void ViewCommands::Command1_Click(int index) {
    try {
        if (index == kFullScreen) {
            if (ShowFullScreen) ShowFullScreen(view_.FileName());
        } else if (index == kQuickPrint) {
            if (SetBusyPointer) SetBusyPointer(true);
            if (QuickPrint) QuickPrint(view_.FileName());
            if (DoEvents) DoEvents();
            if (SetBusyPointer) SetBusyPointer(false);
        }
    } catch (const rt::RuntimeError& e) {
        // The pointer is put back before the report, which may end the program and not return.
        if (SetBusyPointer) SetBusyPointer(false);
        core::FailUnexpected(e, "AView:Command1_Click_Error");
    }
}

}  // namespace aview
