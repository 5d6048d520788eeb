// The six attribute boxes of a viewer window's information panel. Each is a
// check box that raises Click also when code sets it; a click changes the
// file only while AllowAttributeChange holds, then shows the file's real
// state and, with the Refresh_FileList option, lists the directory again.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "core/fileinfo/file_info.h"
#include "platform/checkbox/check_box.h"

namespace infopanel {

class AttributeBoxes {
public:
    // Creates the boxes inside the panel window at their design places.
    void Create(HWND panel);

    rt::CheckBox& Box(core::AttributeBit bit);

    // The file the boxes act on (the window's CurrentFileName).
    std::function<std::string()> CurrentFileName;
    // Lists the directory again and picks the same file (the window's pProcess_Change).
    std::function<void()> ProcessChange;

private:
    struct BoxShape {
        core::AttributeBit bit;
        const char* caption;
        long left, top;
        const char* location;
    };
    static const std::array<BoxShape, 6> kBoxes;

    void BoxClick(size_t index);

    std::array<rt::CheckBox, 6> boxes_;
};

}  // namespace infopanel
