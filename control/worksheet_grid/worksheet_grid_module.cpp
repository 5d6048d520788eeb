#include "control/worksheet_grid/worksheet_grid_module.h"

#include <algorithm>
#include <cstring>

namespace ztview {
namespace {

template <class F>
F Bind(HMODULE module, const char* name) {
    return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// The default width of a column: 9 characters.
constexpr std::uint8_t kDefaultColumnEntry = 9 + 4;

}  // namespace

WorksheetModule::WorksheetModule(HMODULE module)
    : initialize_(Bind<ContextFn>(module, "Initialize")),
      getFormat_(Bind<ContextFn>(module, "GetFormat")),
      getFormattedCells_(Bind<GetFormattedCellsFn>(module, "GetFormattedCells")),
      getCell_(Bind<GetCellFn>(module, "GetCell")),
      fillCells_(Bind<ContextFn>(module, "FillCells")),
      dispCellInfo_(Bind<ContextFn>(module, "DispCellInfo")),
      releaseFile_(Bind<ReleaseFileFn>(module, "ReleaseFile")),
      ctx_(std::make_unique<zt::WorksheetContext>()),
      buffer_(zt::kReadBufferSize, 0) {
    std::memset(ctx_.get(), 0, sizeof(zt::WorksheetContext));
}

WorksheetModule::~WorksheetModule() { Close(); }

bool WorksheetModule::Bound() const {
    return initialize_ && getFormat_ && getFormattedCells_ && getCell_ && fillCells_ && dispCellInfo_;
}

bool WorksheetModule::Load(const std::string& path, int sheet, HWND viewer) {
    Close();
    if (!Bound()) return false;
    zt::WorksheetContext& ctx = *ctx_;
    std::string name = path;
    if (name.size() >= sizeof ctx.FileName) {
        // The field holds 124 characters: a longer path goes by its short form.
        char shortName[MAX_PATH];
        const DWORD n = GetShortPathNameA(path.c_str(), shortName, MAX_PATH);
        if (n == 0 || n >= sizeof ctx.FileName) return false;
        name.assign(shortName, n);
    }
    std::memset(ctx.FileName, 0, sizeof ctx.FileName);
    std::memcpy(ctx.FileName, name.data(), name.size());
    ctx.ReadBuffer = zt::ToAddress(buffer_.data());
    ctx.ReadLowHalf = ctx.ReadBuffer;
    ctx.ReadHighHalf = zt::ToAddress(buffer_.data() + zt::kReadHalfSize);
    std::memset(ctx.ColumnWidths, kDefaultColumnEntry, sizeof ctx.ColumnWidths);
    ctx.VisibleWidth = 254;
    ctx.SheetToIndex = sheet;
    ctx.SheetCount = 1;
    ctx.IgnoreColumnWidths = 0;
    ctx.CountedLabels = 0;
    ctx.ViewerWnd = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(viewer));
    initialize_(&ctx);
    if (getFormat_(&ctx) != 1) {
        initialize_(&ctx);
        return false;
    }
    loaded_ = true;
    fillCells_(&ctx);
    if (ctx.SheetCount < 1) ctx.SheetCount = 1;
    lastColumn_ = std::clamp(ctx.LastColumn, 0, 255);
    for (int r = 0; r <= ctx.LastRow; ++r)
        for (const zt::CellNode* n = Row(r); n; n = zt::FromAddress<zt::CellNode>(n->Next))
            if (n->Offset != zt::kNoCell) lastColumn_ = std::max<int>(lastColumn_, n->Column);
    return true;
}

void WorksheetModule::Close() {
    if (initialize_ && (loaded_ || ctx_->RowIndexHandle != 0)) initialize_(ctx_.get());
    loaded_ = false;
}

const zt::CellNode* WorksheetModule::Row(int row) const {
    if (!loaded_ || row < 0 || row > ctx_->LastRow) return nullptr;
    const auto* heads = zt::FromAddress<zt::CellNode>(ctx_->RowIndexPtr);
    return heads ? heads + row : nullptr;
}

bool WorksheetModule::ShownText(int row, int column, std::string& text, int& alignment, bool* isNumber) {
    const zt::CellNode* head = Row(row);
    if (head == nullptr) return false;
    bool hasCell = false;
    for (const zt::CellNode* n = head; n; n = zt::FromAddress<zt::CellNode>(n->Next)) {
        if (n->Column == column && n->Offset != zt::kNoCell) {
            hasCell = true;
            break;
        }
        if (n->Column > column) break;
    }
    if (!hasCell) return false;
    ctx_->OutText[0] = '\0';
    ctx_->WorkText[0] = '\0';
    int col = column, x = 0;
    alignment = getFormattedCells_(0, ctx_.get(), const_cast<zt::CellNode*>(head), &col, &x);
    if (col != column) return false;
    if (isNumber) *isNumber = ctx_->WorkText[0] != '\0';
    text.assign(ctx_->OutText, strnlen(ctx_->OutText, sizeof ctx_->OutText));
    return !text.empty();
}

std::string WorksheetModule::CellInfo(int row, int column) {
    if (!loaded_) return {};
    ctx_->CurrentRow = row;
    ctx_->CurrentColumn = column;
    const int n = dispCellInfo_(ctx_.get());
    if (n <= 0) return {};
    std::string line(ctx_->OutText, strnlen(ctx_->OutText, sizeof ctx_->OutText));
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

void WorksheetModule::ReleaseFile() {
    if (releaseFile_) releaseFile_(ctx_.get());
}

}  // namespace ztview
