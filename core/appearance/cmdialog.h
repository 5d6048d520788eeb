// The common dialog of the main window (`CMDialog1`), through which the
// program shows its font and colour dialogs. The main window sets its Owner.
#pragma once

#include "platform/dialogs/common_dialog.h"

namespace core {

rt::CommonDialog& CMDialog1();

}  // namespace core
