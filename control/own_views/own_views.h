// Which file kinds the control shows in a view of its own (pictures, icons,
// metafiles, ...), and making that view. One table (own_views.cpp) lists
// each kind with the view that serves it; a new view adds its line there.
#pragma once

#include <windows.h>

#include <memory>

#include "control/kind_view.h"

namespace ztview {

// Whether a view of the control's own serves `kind`.
bool HasOwnView(int kind);

// The view for `kind`, its window made inside services.ControlWindow() (of the
// class ViewClassNames names for the kind); nullptr when the kind has none or
// the window cannot be made.
std::unique_ptr<KindView> CreateOwnView(ControlServices& services, int kind);

// Registers (and removes) the window classes of every own view; called when
// the control's file is loaded and unloaded.
bool RegisterOwnViewClasses(HINSTANCE module);
void UnregisterOwnViewClasses(HINSTANCE module);

}  // namespace ztview
