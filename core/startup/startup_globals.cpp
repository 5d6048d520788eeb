#include "core/startup/startup_globals.h"

namespace core {

bool FileInfo = true;

}  // namespace core
