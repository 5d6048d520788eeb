// Where the control hands a worksheet (kinds 10 and 12) to its grid.
//
// The control has loaded the worksheet module (ZtWk32.dll or ZtWk332.dll) from
// its own directory and passes its handle; the grid binds the module's six
// exports by name, makes its "ZTVSPRED32" window a child of
// services.ControlWindow() (so that the module's VWM_ERROR and VWM_CELLSFILLED
// reach the control, which passes the latter on through KindView::CellsFilled)
// and shows the file in Open. Until the grid exists this answers nullptr, and
// the control raises ViewerNotFount for the kind.
#pragma once

#include <windows.h>

#include <memory>

#include "control/kind_view.h"

namespace ztview {

std::unique_ptr<KindView> CreateWorksheetView(ControlServices& services, HMODULE worksheetModule, int kind);

}  // namespace ztview
