#include "control/load_errors.h"

#include "modules/common/file_types.h"
#include "modules/common/view_messages.h"

namespace ztview {

int LoadErrorFromModuleErrors(const std::vector<int>& errors, int kind) {
    for (int code : errors) {
        switch (code) {
            case zt::VERR_NOMEMORY: return 2;          // low resources
            case zt::VERR_CANTOPEN:                    // the WK1 module says so of a password record
                return kind == zt::ztLotus ? 6 : 259;
            case zt::VERR_REFUSED: return 6;           // the WK3 module's password record
            case zt::VERR_OPENFAILED: return 259;
            case zt::VERR_CLIPBOARD: break;            // not about loading
            default: return code;                      // shown as an undefined error
        }
    }
    return 0;
}

const char* ModuleErrorDescription(int code) {
    switch (code) {
        case zt::VERR_NOMEMORY: return "Out of memory";
        case zt::VERR_CANTOPEN: return "The file cannot be opened";
        case zt::VERR_REFUSED: return "The file is password protected";
        case zt::VERR_CLIPBOARD: return "The clipboard cannot take the text";
        case zt::VERR_OPENFAILED: return "The file cannot be opened";
        default: return "The viewer reported an error";
    }
}

}  // namespace ztview
