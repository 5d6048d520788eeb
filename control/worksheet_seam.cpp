// The worksheet grid's entry point (see worksheet_seam.h); the grid replaces this body.
#include "control/worksheet_seam.h"

namespace ztview {

std::unique_ptr<KindView> CreateWorksheetView(ControlServices&, HMODULE, int) { return nullptr; }

}  // namespace ztview
