// The two readers behind one shape, for the fixture.
#pragma once

#include "modules/worksheet/wk1_reader.h"
#include "modules/worksheet/wk3_reader.h"

namespace zt::testing {

#define ZT_READER_CALLS(name, ns)                                                                      \
    struct name {                                                                                      \
        static int Initialize(WorksheetSession& s) { return ns::Initialize(s); }                       \
        static int GetFormat(WorksheetSession& s) { return ns::GetFormat(s); }                         \
        static int FillCells(WorksheetSession& s) { return ns::FillCells(s); }                         \
        static int DispCellInfo(WorksheetSession& s) { return ns::DispCellInfo(s); }                   \
        static int GetCell(WorksheetSession& s, unsigned c, int r, int m) { return ns::GetCell(s, c, r, m); } \
        static int GetFormattedCells(WorksheetSession& s, const CellNode* n, int* c, int* x) {         \
            return ns::GetFormattedCells(s, n, c, x);                                                  \
        }                                                                                              \
    };

ZT_READER_CALLS(Wk1Calls, wk1)
ZT_READER_CALLS(Wk3Calls, wk3)

#undef ZT_READER_CALLS

}  // namespace zt::testing
