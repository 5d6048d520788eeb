// The reader module and the display name of each document kind.
#pragma once

namespace wp {

// File name of the reader for `kind` (ztFileType); "" when the kind has none
// or lies outside the table.
const char* ReaderModuleName(int kind);

// The answer of VWM_GETTYPENAME for `kind`; "" outside the table.
const char* DocTypeName(int kind);

}  // namespace wp
