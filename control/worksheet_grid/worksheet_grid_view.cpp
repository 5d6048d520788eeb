#include "control/worksheet_grid/worksheet_grid_view.h"

namespace ztview {

std::unique_ptr<WorksheetGridView> WorksheetGridView::Create(ControlServices& services, HMODULE worksheetModule,
                                                             int kind) {
    std::unique_ptr<WorksheetGridView> view(new WorksheetGridView(services, worksheetModule, kind));
    if (!view->grid_.Usable()) return nullptr;
    RECT client{};
    GetClientRect(services.ControlWindow(), &client);
    if (!view->grid_.Create(services.ControlWindow(), client)) return nullptr;
    view->grid_.SetColors(services.TextColor(), services.BackColor());
    view->grid_.SetFont(services.ViewFont());
    return view;
}

OpenOutcome WorksheetGridView::Open(const std::string& path, int) {
    OpenOutcome outcome;
    outcome.shown = grid_.Open(path);
    return outcome;
}

void WorksheetGridView::ApplyFont(const LOGFONTA& font) {
    grid_.SetColors(services_.TextColor(), services_.BackColor());
    grid_.SetFont(font);
}

void WorksheetGridView::Copy() {
    if (!grid_.SelectionText().empty() && !grid_.Copy())
        services_.ReportError(zt::VERR_CLIPBOARD, "The clipboard cannot be opened");
}

}  // namespace ztview
