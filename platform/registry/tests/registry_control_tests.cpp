// The registry control against the real registry, under a key of its own
// that the test removes again.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "platform/registry/registry_control.h"
#include "platform/runtime_error.h"

namespace {

using namespace rt;

int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

class RegistryControlTest : public ::testing::Test {
protected:
    std::string base = "SOFTWARE\\Brenlow\\TarvelControlTest" + std::to_string(GetCurrentProcessId());
    std::unique_ptr<RegistryControl> reg = MakeSystemRegistry();
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, base.c_str()); }
};

TEST_F(RegistryControlTest, CreateSelectWriteAndReadBack) {
    reg->SetRootKey(kHKeyCurrentUser);
    reg->CreateKey("\\" + base + "\\Listview\\Attributes");
    reg->SetCurrentKey("\\" + base + "\\Listview");
    EXPECT_EQ(reg->CurrentKey(), "\\" + base + "\\Listview");
    reg->WriteValue("Listview", "YNNNNNxx", kRegString, 6);
    auto v = reg->ReadValue("ListView", true);  // value names do not tell case apart
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, std::string("YNNNNN\0", 7));
    EXPECT_FALSE(reg->ReadValue("Missing", true).has_value());
    EXPECT_FALSE(reg->ReadValue("", true).has_value());  // no default value
    EXPECT_EQ(reg->SubKeyCount(), 1);
    EXPECT_EQ(reg->SubKeyName(0), "Attributes");
    EXPECT_EQ(ErrorOf([&] { reg->SubKeyName(1); }), errRegistryNotFound);
}

TEST_F(RegistryControlTest, AMissingKeyRaises30002AndKeepsThePreviousKey) {
    reg->SetRootKey(kHKeyCurrentUser);
    reg->CreateKey(base);
    reg->SetCurrentKey("\\" + base);
    reg->WriteValue("A", "first", kRegString, 5);
    EXPECT_EQ(ErrorOf([&] { reg->SetCurrentKey("\\" + base + "\\Nowhere"); }), errRegistryNotFound);
    EXPECT_EQ(reg->CurrentKey(), "\\" + base);
    auto v = reg->ReadValue("A", true);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->substr(0, 5), "first");
}

TEST_F(RegistryControlTest, TrailingNulsAndTheRootOfClassesRoot) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, base.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    const char raw[] = "True  \0\0\0";
    RegSetValueExA(k, "FileInfo", 0, REG_SZ, reinterpret_cast<const BYTE*>(raw), sizeof raw);
    RegCloseKey(k);
    reg->SetRootKey(kHKeyCurrentUser);
    reg->SetCurrentKey(base);
    auto v = reg->ReadValue("FileInfo", true);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, std::string(raw, sizeof raw));

    reg->SetRootKey(kHKeyClassesRoot);
    reg->SetCurrentKey("\\");
    EXPECT_GT(reg->SubKeyCount(), 0);
    EXPECT_EQ(reg->CurrentKey(), "\\");
}

TEST(RegistryKeyPath, LeadingBackslashesGo) {
    EXPECT_EQ(RelativeKeyPath("\\SOFTWARE\\A"), "SOFTWARE\\A");
    EXPECT_EQ(RelativeKeyPath("\\"), "");
    EXPECT_EQ(RelativeKeyPath(""), "");
    EXPECT_EQ(RelativeKeyPath(".txt"), ".txt");
}

}  // namespace
