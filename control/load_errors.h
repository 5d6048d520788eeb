// What the control raises for the errors that modules report with VWM_ERROR:
// during a load they become the LoadError code, afterwards the Error event's
// number and text.
#pragma once

#include <vector>

namespace ztview {

// The LoadError code for the VERR_ codes a module sent while a file of `kind`
// was being opened (the first that names one); 0 when none does.
int LoadErrorFromModuleErrors(const std::vector<int>& errors, int kind);

// The Error event's text for a VERR_ code (or another number).
const char* ModuleErrorDescription(int code);

}  // namespace ztview
