// Module errors sent while a file loads become the right LoadError code.
#include <gtest/gtest.h>

#include "control/load_errors.h"
#include "modules/common/protocol.h"

namespace {

TEST(LoadErrors, ModuleCodesMapToLoadErrorCodes) {
    struct Case { std::vector<int> errors; int kind; int code; } cases[] = {
        {{}, zt::ztAscii, 0},
        {{zt::VERR_NOMEMORY}, zt::ztWord, 2},
        {{zt::VERR_CANTOPEN}, zt::ztWord, 259},
        {{zt::VERR_CANTOPEN}, zt::ztLotus, 6},       // WK1 password record
        {{zt::VERR_REFUSED}, zt::ztLotusWk3, 6},     // WK3 password record
        {{zt::VERR_OPENFAILED}, zt::ztWordPerfect, 259},
        {{zt::VERR_CLIPBOARD}, zt::ztWord, 0},
        {{zt::VERR_CLIPBOARD, zt::VERR_NOMEMORY}, zt::ztWord, 2},
        {{4242}, zt::ztExe, 4242},                   // unknown: an undefined error
    };
    for (const auto& c : cases) EXPECT_EQ(ztview::LoadErrorFromModuleErrors(c.errors, c.kind), c.code);
    EXPECT_STREQ(ztview::ModuleErrorDescription(zt::VERR_CLIPBOARD), "The clipboard cannot take the text");
}

}  // namespace
