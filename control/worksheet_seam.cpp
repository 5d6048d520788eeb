// The worksheet grid's entry point (see worksheet_seam.h).
#include "control/worksheet_seam.h"

#include "control/worksheet_grid_view.h"

namespace ztview {

std::unique_ptr<KindView> CreateWorksheetView(ControlServices& services, HMODULE worksheetModule, int kind) {
    return WorksheetGridView::Create(services, worksheetModule, kind);
}

}  // namespace ztview
