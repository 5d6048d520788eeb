/*
 * Holds the single dialog object, built on the first call and shared by both dialogs.
 */
#include "core/appearance/cmdialog.h"

namespace core {

rt::CommonDialog& CMDialog1() {
    static rt::CommonDialog dialog;
    return dialog;
}

}  // namespace core
