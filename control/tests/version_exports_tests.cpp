// Binds the control file's two routines by name, as the program does.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win_handles.h"

namespace {

using VersionOkFn = short(WINAPI*)(short, short, short, short);
using VersionFn = void(WINAPI*)(short*, short*, short*, short*);

rt::ScopedLibrary LoadControl() {
    return rt::ScopedLibrary(LoadLibraryA(TARVEL_BIN_DIR_WIN "\\ZtView32.OCX"));
}

TEST(ControlFile, ExportsBothRoutinesByPlainName) {
    auto lib = LoadControl();
    ASSERT_TRUE(lib);
    auto ok = lib.Proc<VersionOkFn>("ZtViewVersionOk");
    auto version = lib.Proc<VersionFn>("ZtViewVersion");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(version, nullptr);
    short a = 0, b = 0, c = 0, d = 0;
    version(&a, &b, &c, &d);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(d, 51);
}

TEST(ControlFile, VersionOkComparesPartByPart) {
    auto lib = LoadControl();
    auto ok = lib.Proc<VersionOkFn>("ZtViewVersionOk");
    ASSERT_NE(ok, nullptr);
    struct Case { short a, b, c, d; bool expected; } cases[] = {
        {2, 0, 0, 51, true}, {2, 0, 0, 50, true}, {1, 9, 9, 99, true},
        {2, 0, 0, 52, false}, {2, 1, 0, 0, false}, {3, 0, 0, 0, false},
    };
    for (const auto& k : cases) EXPECT_EQ(ok(k.a, k.b, k.c, k.d) != 0, k.expected) << k.d;
}

}  // namespace
