// ZtWk332.dll: the worksheet module of Lotus 1-2-3 WK3 and WK4 files.
#include "modules/worksheet/wk3_reader.h"
#include "modules/worksheet/worksheet_exports.h"

ZT_WORKSHEET_EXPORTS(zt::wk3)
