// Lotus 1-2-3 WK1 and WKS worksheets (ZtWk32): the header scan, the cell index
// and the text of each record type.
#pragma once

#include "modules/worksheet/worksheet_calls.h"

namespace zt::wk1 {

// Record types.
constexpr int kEof = 1;
constexpr int kRange = 6;
constexpr int kWindow1 = 7;
constexpr int kColW1 = 8;
constexpr int kBlank = 12;
constexpr int kInteger = 13;
constexpr int kNumber = 14;
constexpr int kLabel = 15;
constexpr int kFormula = 16;
constexpr int kIndexedTable = 24;
constexpr int kString = 51;
constexpr int kPassword = 75;

int Initialize(WorksheetSession& session);
int GetFormat(WorksheetSession& session);
int FillCells(WorksheetSession& session);
int GetFormattedCells(WorksheetSession& session, const CellNode* node, int* column, int* x);
int GetCell(WorksheetSession& session, unsigned column, int row, int mode);
int DispCellInfo(WorksheetSession& session);

const CellFormatter& Formatter();

// The value of a cell record (labels without their prefix).
CellValue ReadCellValue(const WorksheetContext& ctx, const Record& record);

}  // namespace zt::wk1
