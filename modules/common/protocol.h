// Everything a viewer module (or the viewer control) needs of the module
// protocol, in one include: the VWM_ messages, VERR_ codes, VFIND_ results,
// zoom arguments, ztFileType and ViewClassNames; on Windows also the class
// registration, the mouse hand-back, child-module loading and the message pump.
#pragma once

#include "modules/common/file_types.h"
#include "modules/common/view_messages.h"

#ifdef _WIN32
#include "modules/common/allow_other_processing.h"
#include "modules/common/child_modules.h"
#include "modules/common/mouse_handback.h"
#include "modules/common/view_class.h"
#endif
