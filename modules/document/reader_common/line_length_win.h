// LineLength on a device context, with the reader module's own width table,
// tab stops and running width (one copy per reader module, since each reader
// links this library statically).
#pragma once

#include <windows.h>

#include "modules/document/reader_common/line_width.h"

namespace doc {

// LINELEN_INIT (and any mode other than ADDCHAR and NEWLINE) reads the widths
// of the font selected into `dc`; LINELEN_NEWLINE restarts the line;
// LINELEN_ADDCHAR adds `character`. Answers the running width.
int SharedLineLength(HDC dc, int character, int mode);

// The module's width state (for tests and for readers that need it).
LineWidth& ModuleLineWidth();

}  // namespace doc
