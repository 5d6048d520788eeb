#include "windows/infopanel/attribute_boxes.h"

#include "core/error_report.h"
#include "core/settings_file.h"
#include "platform/controls/control_window.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace infopanel {

const std::array<AttributeBoxes::BoxShape, 6> AttributeBoxes::kBoxes = {{
    {core::AttrReadOnly, "Read-Only", 2820, 270, "Aview:chkReadOnly"},
    {core::AttrHidden, "Hidden", 2820, 480, "Aview:chkHiddon"},
    {core::AttrSystem, "System", 2820, 690, "Aview:chkSystem"},
    {core::AttrArchive, "Archive", 3930, 270, "Aview:chkArchive"},
    {core::AttrCompressed, "Compressed", 3930, 480, "AView:chkCompressed_error"},
    {core::AttrTemporary, "Temporary", 3930, 690, "AView:chkTemp_Click_Error"},
}};

namespace {

// Sets a box from code without letting its click change the file.
void SetBoxQuietly(rt::CheckBox& box, int value) {
    bool allow = core::AllowAttributeChange;
    core::AllowAttributeChange = false;
    box.SetValue(value);
    core::AllowAttributeChange = allow;
}

}  // namespace

void AttributeBoxes::Create(HWND panel) {
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        HWND h = boxes_[i].Create(panel, 0, kBoxes[i].caption);
        rt::MoveInTwips(h, kBoxes[i].left, kBoxes[i].top, kBoxes[i].left < 3000 ? 1080 : 1200, 210);
        boxes_[i].Click = [this, i] { BoxClick(i); };
    }
}

rt::CheckBox& AttributeBoxes::Box(core::AttributeBit bit) {
    for (size_t i = 0; i < kBoxes.size(); ++i)
        if (kBoxes[i].bit == bit) return boxes_[i];
    return boxes_[0];
}

void AttributeBoxes::BoxClick(size_t index) {
    if (!core::AllowAttributeChange) return;
    const BoxShape& box = kBoxes[index];
    const std::string path = rt::TrimEnd(CurrentFileName ? CurrentFileName() : std::string());
    if (path.empty()) return;
    try {
        DWORD before = GetFileAttributesA(path.c_str());
        if (before == INVALID_FILE_ATTRIBUTES) {
            // The file went away since it was picked: say so and put the box back.
            SetBoxQuietly(boxes_[index], boxes_[index].Value() ? 0 : 1);
            rt::MsgBox("The file " + path + " can no longer be found, so its attributes cannot be changed.",
                       rt::vbExclamation, "Tarvel 32");
            return;
        }
        core::ToggleFileAttribute(path, box.bit);
        DWORD after = GetFileAttributesA(path.c_str());
        if (after == INVALID_FILE_ATTRIBUTES) after = before;
        SetBoxQuietly(boxes_[index], (after & box.bit) ? 1 : 0);
        if (core::Refresh_FileList && before != after && ProcessChange) ProcessChange();
    } catch (const rt::RuntimeError& e) {
        core::FailUnexpected(e, box.location);
    }
}

}  // namespace infopanel
