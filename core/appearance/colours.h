// The program's colours on the windows' controls, and the colour dialog.
// The colours themselves (WindowBackColor, WindowForeColor) are settings
// 66 and 67 (core/settings_file.h).
#pragma once

#include <cstdint>

#include "platform/forms/forms.h"

namespace core {

// The colour chosen, -1 when the user cancelled.
int32_t ShowColorDialog();

// Paints the program's colours on the window's picture boxes, lists, labels
// and viewer controls; controls tagged "NoColor" keep their own. Does not
// repaint the window.
void SetColors(rt::Form& window);

inline const char* const kNoColorTag = "NoColor";

}  // namespace core
