// ZtWk32.dll: the worksheet module of Lotus 1-2-3 WK1 and WKS files.
#include "modules/worksheet/wk1_reader.h"
#include "modules/worksheet/worksheet_exports.h"

ZT_WORKSHEET_EXPORTS(zt::wk1)
