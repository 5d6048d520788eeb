// Picking a file in a viewer window: PickItem fills the information panel and
// hands the file to the viewer control; the handlers of the control's events
// report how the hand-over ended. The viewer window owns one Picker and
// gives it its parts through PickHost and its control through ViewControl.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/fileinfo/file_info.h"
#include "windows/filelist/file_list_text.h"

namespace picking {

// The stock error event's content: the error's number and its text.
struct ViewError {
    int number = 0;
    std::string description;
};

// The members of the viewer control that picking uses, and the control's
// events. The events are raised on the caller's thread inside the member call
// that caused them: setting FileName has raised FileChange, LoadError or
// ViewerNotFount before it returns. The program's implementation is
// ztview::ZtViewClient (windows/ztview/ztview_client.h).
class ViewControl {
public:
    virtual ~ViewControl() = default;
    virtual std::string FileName() = 0;
    virtual void SetFileName(const std::string& path) = 0;
    virtual int16_t Typecode() = 0;
    virtual void SetTypecode(int16_t code) = 0;
    virtual long FileType() = 0;
    virtual void SetAction(long action) = 0;
    // Each raises error 380 when the control refuses the value.
    virtual void SetFontName(const std::string& name) = 0;
    virtual void SetFontSize(float size) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetVisible(bool visible) = 0;

    // Events.
    std::function<void()> FileChange;
    std::function<void(short code)> LoadError;
    std::function<void(short kind)> ViewerNotFount;
    std::function<void(const ViewError& error)> Error;
    std::function<void(short result)> FindResult;
    std::function<void()> StateChange;
};

// The parts of the viewer window that picking touches.
class PickHost {
public:
    virtual ~PickHost() = default;
    virtual std::string DirPath() = 0;
    virtual void SetWindowCaption(const std::string& caption) = 0;
    // Unticks a box; its click handler runs, as for a user's click.
    virtual void UntickAttributeBox(core::AttributeBit bit) = 0;
    virtual core::FileInfoPanel& InfoPanel() = 0;
    virtual void SetInfoCaption(const std::string& caption) = 0;
    virtual void ShowPlayButton(bool show) = 0;
    virtual void ShowFindButton(bool show) = 0;
    virtual bool HexModeTicked() = 0;
    virtual void ResetMultiSelect() = 0;  // off, then on again
    virtual void FocusAndSelect(int item) = 0;
    virtual void EnableSelectionTimer(bool on) = 0;
    virtual bool IsFormLoaded(const std::string& name) = 0;
};

struct ViewFont {
    std::string name;
    float size = 0;
    bool bold = false;
};

class Picker {
public:
    Picker(PickHost& host, ViewControl& view) : host_(host), view_(view) {}

    // The row's text is taken by value: callers hand in the list's own text,
    // and a yield of the pick may list the directory again under it.
    void PickItem(int item, std::string itemText);

    void TheView_FileChange();
    void TheView_LoadError(int code);
    void TheView_ViewerNotFount(int kind);
    // The control's stock error event, with the number of the error it carries.
    void TheView_Error(int32_t number);
    void TheView_FindResult(int result);
    void TheView_StateChange() { StateChanged = true; }

    std::string CurrentFileName;
    std::string CurrentItemText;
    std::string FileTypeText;
    bool KeyHeld = false;
    bool StateChanged = false;

    // The file that a list row names, as the file list reaches it (its
    // Target); unset, the path is the directory and the row's text.
    std::function<filelist::FileTarget(int item, const std::string& itemText)> ItemTarget;
    // The catalogue's description of an extension.
    std::function<std::optional<std::string>(const std::string& extension)> FindDescription;
    // The view font in force: the fixed font when UseFixed is on, else the display font.
    std::function<ViewFont()> CurrentViewFont;

private:
    void PickOne(int item, const std::string& itemText);
    void ApplyViewFont();
    void ShowUnreachable(const filelist::FileTarget& target);

    PickHost& host_;
    ViewControl& view_;
    bool picking_ = false;
    std::optional<std::pair<int, std::string>> pending_;
};

}  // namespace picking
