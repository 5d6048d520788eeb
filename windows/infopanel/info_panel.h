// The contents of a viewer window's information panel: the time and size
// labels, the six attribute boxes with their handlers, and the picture box
// of the associated icon. The viewer window creates it inside its FileInfo
// panel; it is the panel that the file-information procedures fill.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "core/fileinfo/file_info.h"
#include "platform/checkbox/check_box.h"
#include "platform/win_handles.h"

namespace infopanel {

class InfoPanel : public core::FileInfoPanel {
public:
    InfoPanel() = default;
    ~InfoPanel() override;
    InfoPanel(const InfoPanel&) = delete;
    InfoPanel& operator=(const InfoPanel&) = delete;

    // Creates the labels, boxes and icon picture inside the panel window, at
    // their design places; iconParent holds the icon picture (the panel when null).
    void Create(HWND panel, HWND iconParent = nullptr);

    // core::FileInfoPanel
    void TickAttributeBox(core::AttributeBit bit) override;
    void SetInfoLabel(core::InfoLabel label, const std::string& text) override;
    HWND PanelWindow() override { return panel_; }
    void ShowIcon(HICON icon) override;

    rt::CheckBox& Box(core::AttributeBit bit);
    std::string LabelText(core::InfoLabel label) const;
    HWND PictureIcon() const { return picture_; }
    bool IconVisible() const { return picture_ && IsWindowVisible(picture_); }

    // The file the boxes act on (the window's CurrentFileName).
    std::function<std::string()> CurrentFileName;
    // Re-lists the directory and picks the same file (the window's pProcess_Change).
    std::function<void()> ProcessChange;
    // A click on the icon picture (launches the file).
    std::function<void()> IconClick;

private:
    struct BoxSpec {
        core::AttributeBit bit;
        const char* caption;
        long left, top;
        const char* location;
    };
    static const std::array<BoxSpec, 6> kBoxes;

    void BoxClick(size_t index);
    static LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    HWND panel_ = nullptr;
    HWND picture_ = nullptr;
    std::array<HWND, 4> values_{};
    std::array<rt::CheckBox, 6> boxes_;
    HICON icon_ = nullptr;
};

}  // namespace infopanel
