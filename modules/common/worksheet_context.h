// WorksheetContext and CellNode: the records that the viewer control and the
// two worksheet modules (ZtWk32, ZtWk332) share by byte offset. One declaration
// for every binary that touches them; every offset that somebody reads or
// writes is checked at compile time.
//
// Addresses inside the records are 32-bit (the modules and the control are
// 32-bit Windows code); see address32.h for how portable code follows them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "modules/common/address32.h"

namespace zt {

// Size of the control's read buffer and of each of its halves.
constexpr std::uint32_t kReadBufferSize = 0xD000;
constexpr std::uint32_t kReadHalfSize = 0x6800;

// Number of entries of ColumnWidths.
constexpr int kColumnWidthCount = 800;

// Alignment answers of GetFormattedCells.
constexpr int CELL_LEFT = 0;
constexpr int CELL_RIGHT = 2;
constexpr int CELL_CENTER = 6;

// Modes of GetCell.
constexpr int GETCELL_DISPLAY = 10;
constexpr int GETCELL_RAW = 20;

// Offset of a head node that holds no cell.
constexpr std::uint32_t kNoCell = 0xFFFFFFFFu;

#pragma pack(push, 1)

struct CellNode {
    std::int32_t Row;        // 0 = row 1
    std::uint32_t Offset;    // file offset of the cell's record; kNoCell = none
    std::uint8_t Reserved;
    std::uint8_t Column;     // 0 = column A
    Address32 Prev;          // CellNode*, 0 at the head
    Address32 Next;          // CellNode*, 0 at the end
};

struct WorksheetContext {
    char FileName[125];
    char OutText[500];
    char WorkText[255];                  // 254 characters and the NUL at 879
    std::uint8_t Reserved880[365];
    Address32 ReadBuffer;                // 0xD000 bytes of the control
    Address32 ReadLowHalf;
    Address32 ReadHighHalf;
    std::uint8_t ColumnWidths[kColumnWidthCount];  // width in characters + 4
    std::uint8_t Reserved2057[20];
    std::uint8_t DefaultWidth;
    std::uint8_t DefaultFormatType;
    std::uint8_t DefaultFormatDigits;
    std::uint8_t Reserved2080[17092 - 2080];
    std::int32_t SheetToIndex;
    std::uint8_t Reserved17096[4];
    std::int32_t SheetCount;
    std::uint8_t Reserved17104[20];
    std::int32_t VisibleWidth;
    std::uint8_t Reserved17128[40];
    std::int32_t CurrentRow;
    std::int32_t CurrentColumn;
    std::int32_t LastColumn;
    std::int32_t LastRow;
    std::int32_t FirstSheet;
    std::uint32_t ReadPos;
    std::int32_t CellsFilled;
    std::int32_t IgnoreColumnWidths;
    std::int32_t CountedLabels;
    std::int32_t Busy;
    std::uint8_t Reserved17208[28];
    std::uint32_t RowIndexHandle;        // global memory handle of the RowIndex block
    std::uint8_t Reserved17240[4];
    std::uint32_t ViewerWnd;             // HWND
    std::uint8_t Reserved17248[4];
    std::uint32_t WindowOffset;
    std::uint32_t FileLength;
    Address32 RowIndexPtr;               // CellNode[LastRow + 1]
};

#pragma pack(pop)

static_assert(sizeof(CellNode) == 18);
static_assert(offsetof(CellNode, Row) == 0);
static_assert(offsetof(CellNode, Offset) == 4);
static_assert(offsetof(CellNode, Column) == 9);
static_assert(offsetof(CellNode, Prev) == 10);
static_assert(offsetof(CellNode, Next) == 14);

static_assert(offsetof(WorksheetContext, FileName) == 0);
static_assert(offsetof(WorksheetContext, OutText) == 125);
static_assert(offsetof(WorksheetContext, WorkText) == 625);
static_assert(offsetof(WorksheetContext, ReadBuffer) == 1245);
static_assert(offsetof(WorksheetContext, ReadLowHalf) == 1249);
static_assert(offsetof(WorksheetContext, ReadHighHalf) == 1253);
static_assert(offsetof(WorksheetContext, ColumnWidths) == 1257);
static_assert(offsetof(WorksheetContext, DefaultWidth) == 2077);
static_assert(offsetof(WorksheetContext, DefaultFormatType) == 2078);
static_assert(offsetof(WorksheetContext, DefaultFormatDigits) == 2079);
static_assert(offsetof(WorksheetContext, SheetToIndex) == 17092);
static_assert(offsetof(WorksheetContext, SheetCount) == 17100);
static_assert(offsetof(WorksheetContext, VisibleWidth) == 17124);
static_assert(offsetof(WorksheetContext, CurrentRow) == 17168);
static_assert(offsetof(WorksheetContext, CurrentColumn) == 17172);
static_assert(offsetof(WorksheetContext, LastColumn) == 17176);
static_assert(offsetof(WorksheetContext, LastRow) == 17180);
static_assert(offsetof(WorksheetContext, FirstSheet) == 17184);
static_assert(offsetof(WorksheetContext, ReadPos) == 17188);
static_assert(offsetof(WorksheetContext, CellsFilled) == 17192);
static_assert(offsetof(WorksheetContext, IgnoreColumnWidths) == 17196);
static_assert(offsetof(WorksheetContext, CountedLabels) == 17200);
static_assert(offsetof(WorksheetContext, Busy) == 17204);
static_assert(offsetof(WorksheetContext, RowIndexHandle) == 17236);
static_assert(offsetof(WorksheetContext, ViewerWnd) == 17244);
static_assert(offsetof(WorksheetContext, WindowOffset) == 17252);
static_assert(offsetof(WorksheetContext, FileLength) == 17256);
static_assert(offsetof(WorksheetContext, RowIndexPtr) == 17260);
static_assert(sizeof(WorksheetContext) == 17264);

}  // namespace zt
