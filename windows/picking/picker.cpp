/*
 * Carries one pick from the list row to the viewer control and handles the events the control
 * raises in return. Setting the file name raises FileChange, LoadError or ViewerNotFount before
 * the call returns, so those handlers run in the middle of PickOne and share CurrentFileName and
 * FileTypeText with it. PickItem guards against re-entry, since a pick yields to other input. The
 * order of steps in PickOne matters: the type text is cleared before the load and given its final
 * value after it.
 */
#include "windows/picking/picker.h"

#include <windows.h>

#include "core/error_report.h"
#include "core/path_names.h"
#include "core/settings_file.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/win_handles.h"
#include "platform/yield.h"
#include "windows/filelist/file_list_text.h"
#include "windows/picking/pick_texts.h"

namespace picking {

void Picker::PickItem(int item, std::string itemText) {
    // A pick that arrives during the yields of another pick runs after it, so
    // that the list, the panel and the view end on the same, latest file.
    if (picking_) {
        // There is one slot, so a later pick replaces a waiting one: if rows 1, 2 and 3 are
        // clicked during a pick, only row 3 runs afterwards.
        pending_.emplace(item, std::move(itemText));
        return;
    }
    picking_ = true;
    PickOne(item, itemText);
    while (pending_) {
        // The slot is copied and emptied before the pick runs, so a pick arriving during this run
        // can wait in it and be taken by the next turn of the loop.
        auto next = *pending_;
        pending_.reset();
        PickOne(next.first, next.second);
    }
    picking_ = false;
}

// The step number goes into the error location and tells how far the pick had come; the values are
// labels and do not rise in order.
void Picker::PickOne(int item, const std::string& itemText) {
    int step = 11;
    host_.EnableSelectionTimer(false);
    // While the key is held nothing is loaded and the current file stays; the timer is switched on
    // again before leaving.
    if (KeyHeld) {
        host_.EnableSelectionTimer(true);
        return;
    }
    try {
        if (StateChanged) {
            step = 1;
            // Cleared before the action, so a state change raised by the action itself is kept for
            // the next pick.
            StateChanged = false;
            try {
                view_.SetAction(3);
            } catch (const rt::RuntimeError& e) {
                // A control that refuses the action does not stop the pick; other errors go to the
                // outer handler with step 1.
                if (e.Number() != rt::errInvalidProperty) throw;
            }
        }
        rt::WaitCursor wait;
        step = 12;
        host_.ResetMultiSelect();
        step = 13;
        const filelist::FileTarget target =
            ItemTarget ? ItemTarget(item, itemText)
                       : filelist::TargetOf(host_.DirPath(), rt::TrimEnd(itemText), {}, nullptr);
        // The path every command acts on; the caption shows the file as the list names it.
        CurrentFileName = rt::TrimEnd(target.path);
        step = 14;
        host_.SetWindowCaption(rt::TrimEnd(target.listed));
        // Emptied before the load because TheView_FileChange takes a non-empty text as settled and
        // then skips the kind's caption and Find rule.
        FileTypeText.clear();
        // Lowered before the boxes are unticked, because each untick runs the box's click handler
        // as a user's click would.
        core::AllowAttributeChange = false;
        for (core::AttributeBit bit : {core::AttrArchive, core::AttrCompressed, core::AttrHidden, core::AttrReadOnly,
                                       core::AttrSystem, core::AttrTemporary})
            host_.UntickAttributeBox(bit);
        step = 15;
        if (!target.Reachable()) {
            ShowUnreachable(target);
        } else {
            int16_t kind = core::DiscoverFileType(host_.InfoPanel(), CurrentFileName, FileTypeText);
            host_.ShowPlayButton(kind == 16);
            step = 16;
            // Setting the name is what loads the file, so picking the shown file again only
            // yields.
            if (CurrentFileName != view_.FileName()) {
                // Type code 2 is Hex Mode and lasts from file to file. Any other forced code, say
                // 7, goes back to 0 before the new file loads.
                if (view_.Typecode() != 2) view_.SetTypecode(0);
                view_.SetFileName(CurrentFileName);
            } else {
                rt::DoEvents();
            }
        }
        step = 120;
        CurrentItemText = itemText;
        step = 117;
        // The extension comes from the name as listed, so a file that no path reaches still gets
        // its type described. This replaces any caption the FileChange handler stored during the
        // load.
        std::string path = rt::TrimEnd(target.listed), extension;
        if (!core::SplitFileName(path, extension) || extension.empty()) {
            FileTypeText = std::string(kTypeTextPrefix) + "Unknown";
        } else {
            std::optional<std::string> description = FindDescription ? FindDescription(extension) : std::nullopt;
            // An extension without a description leaves the prefix alone; "Unknown" is kept for
            // names with no extension.
            FileTypeText = std::string(kTypeTextPrefix) + description.value_or("");
        }
        step = 20;
        host_.SetInfoCaption(FileTypeText);
        if (target.Reachable()) core::DoIcon(host_.InfoPanel(), CurrentFileName);
        step = 3;
        host_.FocusAndSelect(item);
    } catch (const rt::RuntimeError& e) {
        std::string location = "AView:PickItem|" + std::to_string(step);
        if (step != 1 && step != 3) location += "|" + CurrentItemText + "|" + CurrentFileName;
        core::FailUnexpected(e, location);
    }
    host_.EnableSelectionTimer(true);
}

// A listed file that no path reaches: the panel says nothing of it, the view
// lets the previous file go, and the user is told why.
void Picker::ShowUnreachable(const filelist::FileTarget& target) {
    core::FileInfoPanel& panel = host_.InfoPanel();
    for (core::InfoLabel label : {core::InfoLabel::Created, core::InfoLabel::Accessed, core::InfoLabel::Modified})
        panel.SetInfoLabel(label, "Not Available");
    panel.SetInfoLabel(core::InfoLabel::Size, "");
    panel.ShowIcon(nullptr);
    core::AllowAttributeChange = true;
    host_.ShowPlayButton(false);
    host_.ShowFindButton(false);
    // The comparison avoids a needless assignment when the view is already empty.
    if (!view_.FileName().empty()) view_.SetFileName("");
    rt::MsgBox(filelist::TargetTroubleMessage(target), rt::vbInformation, "Tarvel 32");
}

// Name, size and weight are set in that order, so a refused name leaves the other two untouched.
// An empty font name is refused without a message.
void Picker::ApplyViewFont() {
    if (!CurrentViewFont) return;
    ViewFont font = CurrentViewFont();
    try {
        view_.SetFontName(font.name);
        view_.SetFontSize(font.size);
        view_.SetFontBold(font.bold);
    } catch (const rt::RuntimeError& e) {
        if (e.Number() != rt::errInvalidProperty) throw;
        if (!font.name.empty())
            rt::MsgBox("The previously selected font " + font.name + " is no longer valid.", rt::vbInformation,
                       "Font Error");
    }
}

void Picker::TheView_FileChange() {
    int step = 1;
    std::string namePart;
    try {
        host_.ShowFindButton(false);
        // A pane hidden because no module served the last file shows again for this one.
        view_.SetVisible(true);
        ApplyViewFont();
        step = 2;
        // Still empty here means that the file's discovery gave no text, so the control's own kind
        // decides the caption and whether Find is shown.
        if (FileTypeText.empty()) {
            long kind = view_.FileType();
            if (kind < 0 || kind > 32) {
                step = 3;
                std::string directory, extension;
                // Only the name part is used, to name the file in the error location;
                // CaptionForKind parses the extension again for itself.
                core::ParsePathName(view_.FileName(), namePart, directory, extension);
            }
            KindCaption caption = CaptionForKind(kind, view_.FileName());
            FileTypeText = caption.caption;
            if (caption.findable && !host_.HexModeTicked()) host_.ShowFindButton(true);
        }
        step = 4;
        core::LastDirectory = host_.DirPath();
    } catch (const rt::RuntimeError& e) {
        core::ReportError(core::UnexpectedErrorMessage(e.Number()),
                          "AView:TheView_FileChange" + namePart + "|" + std::to_string(step));
    }
}

void Picker::TheView_LoadError(int code) {
    // Hex Mode stays as the user set it for the next pick.
    view_.SetTypecode(host_.HexModeTicked() ? 2 : 0);
    // With the name emptied, picking the same file again differs from the view's name and so loads
    // it anew. This comes before the ChooseFormat check, so it happens even when no message is
    // shown.
    view_.SetFileName("");
    if (host_.IsFormLoaded("ChooseFormat")) return;
    rt::MsgBox(LoadErrorMessage(code), rt::vbInformation, "Error reading " + CurrentFileName);
}

void Picker::TheView_ViewerNotFount(int kind) {
    try {
        view_.SetVisible(false);
        rt::MsgBox(ViewerNotFoundMessage(kind), rt::vbInformation, "Tarvel 32");
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, "AView:TheView_ViewerNotFount");
    }
}

// The two texts are joined with no space between them.
void Picker::TheView_Error(int32_t number) {
    core::ReportError("An error occured while attempting to read the file." + core::UnexpectedErrorMessage(number),
                      "AView:TheView_Error");
}

void Picker::TheView_FindResult(int result) {
    if (result == 0) rt::MsgBox(kTextNotFound, rt::vbExclamation, "Tarvel 32");
}

}  // namespace picking
