// The parts of the six worksheet exports that both modules share: Initialize,
// the walk of GetFormattedCells, GetCell's search and DispCellInfo's line. The
// record formats plug in through a CellFormatter.
#pragma once

#include <string>
#include <string_view>

#include "modules/common/column_letters.h"
#include "modules/worksheet/worksheet_session.h"

namespace zt {

struct CellFormatter {
    // Formats a cell record into OutText for the grid; answers its alignment.
    int (*Format)(WorksheetSession& session, const Record& record, int column);
    // Writes a cell record's text into WorkText by GetCell mode.
    void (*Text)(WorksheetSession& session, const Record& record, int mode);
};

// The value a cell holds, without its format: a number or a text.
enum class ValueKind { None, Number, Text };
struct CellValue {
    ValueKind Kind = ValueKind::None;
    double Number = 0;
    std::string_view Text;
};

// Lets go of the file, frees the row index (every node, then the block) and clears Busy.
void InitializeContext(WorksheetSession& session);

int GetFormattedCells(WorksheetSession& session, const CellFormatter& formatter, const CellNode* node,
                      int* column, int* x);
int GetCell(WorksheetSession& session, const CellFormatter& formatter, unsigned column, int row, int mode);
int DispCellInfo(WorksheetSession& session, const CellFormatter& formatter);

// The most label characters that GetCell copies: VisibleWidth, never more than 254.
std::size_t LabelCopyLimit(const WorksheetContext& ctx);
// WorkText = text, at most limit characters, ended by a NUL.
void SetWorkText(WorksheetContext& ctx, std::string_view text, std::size_t limit = 254);

}  // namespace zt
