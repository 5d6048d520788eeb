// What the program relies on from the registry control, checked on every
// control there is: the registry in memory everywhere, and the system's
// registry in the Windows build (under a key of its own, removed after).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/registry/memory_registry.h"
#include "platform/registry/registry_control.h"
#include "platform/runtime_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

using namespace rt;

std::string BaseKey() {
#ifdef _WIN32
    return "SOFTWARE\\Brenlow\\TarvelContract" + std::to_string(GetCurrentProcessId());
#else
    return "SOFTWARE\\Brenlow\\TarvelContract" + std::to_string(getpid());
#endif
}

struct Kind {
    const char* name;
    std::function<std::unique_ptr<RegistryControl>()> make;
};

class RegistryContract : public ::testing::TestWithParam<Kind> {
protected:
    std::unique_ptr<RegistryControl> reg = GetParam().make();
    std::string base = std::string(1, '\\').append(BaseKey());
    void TearDown() override {
#ifdef _WIN32
        RegDeleteTreeA(HKEY_CURRENT_USER, BaseKey().c_str());
#endif
    }
    int ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            return e.Number();
        }
        return 0;
    }
};

TEST_P(RegistryContract, KeysValuesAndNulls) {
    reg->SetRootKey(kHKeyCurrentUser);
    EXPECT_EQ(ErrorOf([&] { reg->SetCurrentKey(base + "\\Constants"); }), errRegistryNotFound);
    reg->CreateKey(base + "\\Constants");
    reg->SetCurrentKey(base + "\\Constants");
    EXPECT_FALSE(reg->ReadValue("FileInfo").has_value());  // absent: Null
    EXPECT_FALSE(reg->ReadValue("").has_value());          // no default value
    reg->WriteValue("FileInfo", "True and more", kRegString, 4);
    EXPECT_EQ(reg->ReadValue("fileinfo"), std::string("True\0", 5));
    reg->WriteValue("FileInfo", "", kRegString, 0);
    EXPECT_EQ(reg->ReadValue("FileInfo"), std::string("\0", 1));
    // A key that cannot be selected leaves the previous one current.
    EXPECT_EQ(ErrorOf([&] { reg->SetCurrentKey(base + "\\Missing"); }), errRegistryNotFound);
    EXPECT_EQ(reg->CurrentKey(), base + "\\Constants");
    EXPECT_TRUE(reg->ReadValue("FileInfo").has_value());
    // Key names do not tell case apart.
    reg->SetCurrentKey(base + "\\CONSTANTS");
    EXPECT_TRUE(reg->ReadValue("FileInfo").has_value());
}

TEST_P(RegistryContract, SubKeysOfAKey) {
    reg->SetRootKey(kHKeyCurrentUser);
    reg->CreateKey(base + "\\Listview\\Attributes");
    reg->CreateKey(base + "\\Constants");
    reg->SetCurrentKey(base);
    ASSERT_EQ(reg->SubKeyCount(), 2);
    std::vector<std::string> names{reg->SubKeyName(0), reg->SubKeyName(1)};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Constants", "Listview"}));
    EXPECT_EQ(ErrorOf([&] { reg->SubKeyName(2); }), errRegistryNotFound);
    // Choosing the root again makes the root itself current.
    reg->SetRootKey(kHKeyCurrentUser);
    EXPECT_EQ(reg->CurrentKey(), "");
}

INSTANTIATE_TEST_SUITE_P(Controls, RegistryContract,
                         ::testing::Values(Kind{"Memory", [] { return std::make_unique<MemoryRegistry>(); }}
#ifdef _WIN32
                                           ,
                                           Kind{"System", [] { return MakeSystemRegistry(); }}
#endif
                                           ),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
