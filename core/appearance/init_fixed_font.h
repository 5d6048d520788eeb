// The default fixed font: the system's fixed-pitch font at the window's own
// font size, taken by the first viewer window when the settings hold none.
#pragma once

#include "platform/forms/forms.h"

namespace core {

void InitFixedFont(rt::Form& window);

}  // namespace core
