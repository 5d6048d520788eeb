// The message pump of the modules' long loops (printing, mouse selection):
// removes every pending message of the thread and translates and dispatches
// each, then answers 1. Its signature is that of a print job's abort
// procedure, so it can be handed to SetAbortProc as it is; it never cancels a job.
#pragma once

#include <windows.h>

namespace zt {

BOOL CALLBACK AllowOtherProcessing(HDC dc, int code);

}  // namespace zt
