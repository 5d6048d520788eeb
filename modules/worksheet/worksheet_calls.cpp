#include "modules/worksheet/worksheet_calls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "modules/worksheet/cell_format.h"

namespace zt {

void InitializeContext(WorksheetSession& session) {
    session.ReleaseFile();
    session.FreeRowIndex();
    session.Context().Busy = 0;
}

std::size_t LabelCopyLimit(const WorksheetContext& ctx) {
    return static_cast<std::size_t>(std::clamp(ctx.VisibleWidth, 0, 254));
}

void SetWorkText(WorksheetContext& ctx, std::string_view text, std::size_t limit) {
    limit = std::min<std::size_t>(limit, 254);
    CopyField(ctx.WorkText, limit + 1, text.substr(0, limit));
}

int GetFormattedCells(WorksheetSession& session, const CellFormatter& formatter, const CellNode* node,
                      int* column, int* x) {
    WorksheetContext& ctx = session.Context();
    if (node == nullptr || column == nullptr || x == nullptr) return CELL_LEFT;
    while (node->Offset == kNoCell && node->Next != 0) node = WorksheetSession::Next(node);
    while (node->Column < *column && node->Next != 0) node = WorksheetSession::Next(node);
    if (node->Offset == kNoCell || node->Column < *column) return CELL_LEFT;

    // The window is moved and read again at once, so that it always matches the buffer.
    Record record;
    if (session.ReadRecord(node->Offset, record) != ReadResult::Ok) return CELL_LEFT;

    if (*x > ctx.VisibleWidth) return CELL_LEFT;
    while (*column < node->Column) {
        *x += ColumnWidth(ctx, *column);
        ++*column;
        if (*x > ctx.VisibleWidth) return CELL_LEFT;
    }
    return formatter.Format(session, record, node->Column);
}

int GetCell(WorksheetSession& session, const CellFormatter& formatter, unsigned column, int row, int mode) {
    WorksheetContext& ctx = session.Context();
    if (row < 0 || row > ctx.LastRow || column > 255) return 1;
    CellNode* node = session.FindCell(row, static_cast<int>(column));
    if (node == nullptr) return 1;
    Record record;
    switch (session.ReadRecord(node->Offset, record)) {
        case ReadResult::Ok: break;
        case ReadResult::EndOfFile: return 1;
        case ReadResult::Failed: return 3;
        case ReadResult::NoSlide: return 0;
    }
    formatter.Text(session, record, mode);
    return 1;
}

int DispCellInfo(WorksheetSession& session, const CellFormatter& formatter) {
    WorksheetContext& ctx = session.Context();
    const int column = std::clamp(ctx.CurrentColumn, 0, kColumnWidthCount - 1);
    const std::string letters = ColumnLetters(column);
    std::memset(ctx.WorkText, ' ', 254);
    ctx.WorkText[254] = '\0';
    char tag[16] = "";
    const int width = ctx.ColumnWidths[column];
    if (width != 13) std::snprintf(tag, sizeof tag, "[W%d]", width - 4);
    if (ctx.CurrentRow >= 0 && ctx.CurrentRow <= ctx.LastRow) {
        if (GetCell(session, formatter, static_cast<unsigned>(column), ctx.CurrentRow, GETCELL_RAW) == 0)
            return 0;
    }
    const int n = std::snprintf(ctx.OutText, sizeof ctx.OutText, "%s%u: %s %s", letters.c_str(),
                                static_cast<unsigned>(ctx.CurrentRow) + 1u, tag, ctx.WorkText);
    return std::clamp(n, 0, static_cast<int>(sizeof ctx.OutText) - 1);
}

}  // namespace zt
