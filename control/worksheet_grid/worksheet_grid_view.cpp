#include "control/worksheet_grid/worksheet_grid_view.h"

#include "control/file_probe_win.h"
#include "control/worksheet_grid/table_cells.h"
#include "modules/common/file_types.h"

namespace ztview {

std::unique_ptr<WorksheetGridView> WorksheetGridView::Create(ControlServices& services, HMODULE worksheetModule,
                                                             int kind) {
    return Placed(std::unique_ptr<WorksheetGridView>(new WorksheetGridView(services, worksheetModule, kind)));
}

namespace {

// A text stored in `codePage` as the ANSI code page the grid draws in spells
// it (a letter that code page lacks as its stand-in); unchanged when the
// system does not know the code page.
std::string InAnsiCodePage(const std::string& text, unsigned codePage) {
    if (text.empty() || codePage == GetACP()) return text;
    const int n = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    const int w = MultiByteToWideChar(codePage, 0, text.data(), n, wide.data(), n);
    if (w <= 0) return text;
    const int a = WideCharToMultiByte(CP_ACP, 0, wide.data(), w, nullptr, 0, nullptr, nullptr);
    if (a <= 0) return text;
    std::string ansi(static_cast<std::size_t>(a), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), w, ansi.data(), a, nullptr, nullptr);
    return ansi;
}

}  // namespace

std::unique_ptr<WorksheetGridView> WorksheetGridView::CreateForTable(ControlServices& services, int kind) {
    auto open = [](const std::string& path) -> std::unique_ptr<FileProbe> {
        auto probe = std::make_unique<DiskFileProbe>(path);
        if (!probe->ok()) return nullptr;
        return probe;
    };
    return Placed(std::unique_ptr<WorksheetGridView>(new WorksheetGridView(
        services, std::make_unique<TableCells>(kind, open, &InAnsiCodePage), zt::ViewClassName(kind))));
}

std::unique_ptr<WorksheetGridView> WorksheetGridView::Placed(std::unique_ptr<WorksheetGridView> view) {
    if (!view->grid_.Usable()) return nullptr;
    ControlServices& services = view->services_;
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
    if (!outcome.shown) outcome.loadError = grid_.OpenError();
    return outcome;
}

void WorksheetGridView::ApplyFont(const LOGFONTA& font) {
    grid_.SetColors(services_.TextColor(), services_.BackColor());
    grid_.SetFont(font);
}

void WorksheetGridView::Copy() {
    switch (grid_.CopySelection()) {
        case WorksheetGrid::CopyOutcome::Copied: case WorksheetGrid::CopyOutcome::Nothing: break;
        case WorksheetGrid::CopyOutcome::TooLarge:
            services_.ReportError(zt::VERR_NOMEMORY, "The selection is too large to copy: it holds more than 8 MB of text.");
            break;
        case WorksheetGrid::CopyOutcome::NoClipboard:
            services_.ReportError(zt::VERR_CLIPBOARD, "The clipboard cannot be opened");
            break;
    }
}

}  // namespace ztview
