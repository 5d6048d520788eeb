// Lotus 1-2-3 WK3 and WK4 worksheets, and the later files of the same family
// (ZtWk332): both header scans, the cell index of one sheet, and the text of
// each record type.
#pragma once

#include "modules/worksheet/worksheet_calls.h"

namespace zt::wk3 {

// Record types.
constexpr int kBof = 0x00;
constexpr int kEof = 0x01;
constexpr int kColumnWidths = 0x07;
constexpr int kLabel = 0x16;
constexpr int kNumber = 0x17;        // 10-byte extended real
constexpr int kSmallNumber = 0x18;
constexpr int kFormula = 0x19;       // 10-byte value, then the formula
constexpr int kFormulaText = 0x1A;   // text value of the formula before it
constexpr int kPacked = 0x25;        // 1-2-3 97 and later: packed number
constexpr int kDouble = 0x27;        // 1-2-3 97 and later: IEEE double
constexpr int kDoubleFormula = 0x28; // 1-2-3 97 and later: formula with an IEEE double
constexpr int kRefused = 75;

int Initialize(WorksheetSession& session);
int GetFormat(WorksheetSession& session);
int FillCells(WorksheetSession& session);
int GetFormattedCells(WorksheetSession& session, const CellNode* node, int* column, int* x);
int GetCell(WorksheetSession& session, unsigned column, int row, int mode);
int DispCellInfo(WorksheetSession& session);

const CellFormatter& Formatter();

// The value of a cell record (labels without their prefix).
CellValue ReadCellValue(const WorksheetContext& ctx, const Record& record);

// The value of a packed number record's word.
double DecodePackedNumber(std::uint32_t word);

}  // namespace zt::wk3
