// The commands of a viewer window's information panel that act on the file in
// its view: Hex Mode, forcing a format, the font reload, Find, Play, the
// icon's launch, Quick View, Full Screen and Quick Print.
//
// The window owns one ViewCommands beside its view pane and hands it the
// handlers' parts as callbacks; the commands keep no state of their own but
// the window's Quick View runner.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/launch/run_exe.h"
#include "core/printing/printable_view.h"
#include "windows/picking/picker.h"

namespace aview {

// The view pane as the commands use it. Setting FileName raises the control's
// events before it returns.
class CommandView : public picking::ViewControl, public core::PrintableView {
public:
    // Find: the control starts its own search when FindTextB, the last of the
    // four, is set.
    virtual void SetFindFlagA(bool value) = 0;
    virtual void SetFindFlagB(bool value) = 0;
    virtual void SetFindTextA(const std::string& text) = 0;
    virtual void SetFindTextB(const std::string& text) = 0;
    // The control's default member: the same as FileName.
    std::string DefaultValue() { return FileName(); }
    // The pane's offsets inside its window and its size, in twips.
    virtual core::ControlPlace Place() = 0;
};

// What a row of the Force Format list forces: its file kind.
int16_t ForcedKind(int row);

class ViewCommands {
public:
    explicit ViewCommands(CommandView& view) : view_(view) {}

    void ShowHex_Click();
    // row: a row of the Force Format list, or -1 to reload with the code in force.
    void pForce(int row);
    void pTheViewFontChange();
    void FindButton_Click();
    void PlayButton_Click();
    void PictureIcon_Click();
    void Picture1_Click() { LaunchQuickView(CurrentFileName ? CurrentFileName() : std::string()); }
    void Picture2_Click();
    // 4 Quick Print, 5 Full Screen.
    void Command1_Click(int index);
    void pPrint() { Command1_Click(kQuickPrint); }

    core::RunExe& QuickViewRunner() { return runExe_; }

    static constexpr int kQuickPrint = 4;
    static constexpr int kFullScreen = 5;

    // The window's parts.
    std::function<std::string()> CurrentFileName;
    std::function<bool()> HexModeTicked;
    std::function<void(bool enabled)> EnablePictureIcon;
    std::function<std::string()> SystemDirectory;

    // What the commands hand on.
    std::function<void(const std::string& file)> Launch;
    std::function<void(const std::string& file)> PlaySound;  // asynchronous, no default sound
    std::function<std::string(const std::string& path)> ShortPathName;  // "" when there is none
    std::function<void(const std::string& file)> QuickPrint;
    // The full-screen window, modal, showing the file.
    std::function<void(const std::string& file)> ShowFullScreen;
    // The Force Format dialog, modal.
    std::function<void()> ShowChooseFormat;
    // The pointer while the command runs: true the hourglass, false the default.
    std::function<void(bool busy)> SetBusyPointer;
    std::function<void()> DoEvents;

private:
    void LaunchQuickView(const std::string& path);

    CommandView& view_;
    core::RunExe runExe_;
};

// The Quick View program under the system directory, and its command line for a file's short path.
std::string QuickViewProgram(const std::string& systemDirectory);
std::string QuickViewCommandLine(const std::string& shortPath);

}  // namespace aview
