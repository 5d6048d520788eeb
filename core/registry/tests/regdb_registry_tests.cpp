// The registry procedures against Wine's real registry. Each test works under
// a key of its own and removes what it made, so runs repeat.
#include <gtest/gtest.h>

#include <windows.h>

#include "core/registry/reg_form.h"
#include "core/registry/regdb.h"
#include "platform/msgbox.h"

namespace {

using namespace core;

// Reads through the Windows API, past the code under test. The result keeps all stored bytes,
// closing NULs included. A missing key or value, another type, or data over 512 bytes gives
// nullopt.
std::optional<std::string> RawValue(HKEY root, const std::string& path, const std::string& name) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return std::nullopt;
    char buf[512];
    // Goes in as the room in buf and comes back as the number of bytes stored.
    DWORD size = sizeof buf, type = 0;
    LONG st = RegQueryValueExA(k, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(k);
    if (st != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    return std::string(buf, size);
}

// Stores exactly the bytes of data and adds no NUL, so a test can set up texts with odd endings.
// An empty name sets the key's default value.
void RawSet(HKEY root, const std::string& path, const std::string& name, const std::string& data) {
    HKEY k = nullptr;
    // In a helper, ASSERT leaves only the helper; the calling test goes on with the failure
    // recorded.
    ASSERT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
    RegSetValueExA(k, name.empty() ? nullptr : name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size()));
    RegCloseKey(k);
}

class RealRegistry : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's keys.
    std::string app = "Tarvel32Test" + std::to_string(GetCurrentProcessId());
    std::string appKey = "SOFTWARE\\Brenlow\\" + app;
    std::vector<std::string> boxes;
    void SetUp() override {
        SetRegistryControl(nullptr);  // the system's registry
        // Clears what an interrupted run with the same process id may have left, so the first
        // reads find nothing.
        RegDeleteTreeA(HKEY_CURRENT_USER, appKey.c_str());
        // Records each message instead of showing it, which would stop the run. Tests that expect
        // no unexpected error check that boxes stays empty.
        rt::SetMsgBoxHandler([this](const std::string& t, int, const std::string&) {
            boxes.push_back(t);
            return 1;
        });
        RegDB_WakeUp(app);
    }
    void TearDown() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, appKey.c_str());
        // The handler holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        rt::SetMsgBoxHandler(nullptr);
    }
};

TEST_F(RealRegistry, FirstRunCreatesTheValuesUnderTheApplicationKey) {
    EXPECT_EQ(RegDB_ListViewColumns(), "");
    EXPECT_EQ(RegDB_ListViewAttributes(), "");
    // Neither key nor value exists yet, so this call also stores "True", which the raw read below
    // checks.
    EXPECT_EQ(RegDB_GetValue("FileInfo", "True"), "True");
    RegDB_SetVisibleListViewColumns("YNNNNN");
    RegDB_SetListViewAttributes("YYYY");
    // The length is given because a plain literal would end at the NUL: six letters and the
    // closing NUL make 7 bytes.
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, appKey + "\\Listview", "Listview"), std::string("YNNNNN\0", 7));
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, appKey + "\\Listview\\Attributes", "Attributes"),
              std::string("YYYY\0", 5));
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, appKey + "\\Constants", "FileInfo"), std::string("True\0", 5));
    EXPECT_EQ(RegDB_ListViewColumns(), "YNNNNN");
    EXPECT_EQ(RegDB_ListViewAttributes(), "YYYY");
    RegDB_SetValue("FileInfo", "False");
    // The stored "False" must win over the default.
    EXPECT_EQ(RegDB_GetValue("FileInfo", "True"), "False");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RealRegistry, StoredTextsLoseTheirNulsAndTrailingBlanks) {
    // Five letters, two blanks and three NULs make the 10 bytes. In the next text the Y after the
    // NUL must not come back.
    RawSet(HKEY_CURRENT_USER, appKey + "\\Constants", "FileInfo", std::string("False  \0\0\0", 10));
    EXPECT_EQ(RegDB_GetValue("FileInfo", "True"), "False");
    RawSet(HKEY_CURRENT_USER, appKey + "\\Listview", "Listview", std::string("YNY\0Y", 5));
    EXPECT_EQ(RegDB_ListViewColumns(), "YNY");
}

TEST_F(RealRegistry, TheProgramsOwnKeyPath) {
    // The same procedures under the program's name, putting back what was there.
    const std::string key = "SOFTWARE\\Brenlow\\Tarvel32\\Listview";
    // TearDown removes only the key named after the process, so this test has to restore the
    // program's own value itself.
    auto before = RawValue(HKEY_CURRENT_USER, key, "Listview");
    RegDB_WakeUp("Tarvel32");
    RegDB_SetVisibleListViewColumns("YNNNNN");
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, key, "Listview"), std::string("YNNNNN\0", 7));
    EXPECT_EQ(RegDB_ListViewColumns(), "YNNNNN");
    if (before) {
        // The saved text still has its NULs, so the same bytes go back.
        RawSet(HKEY_CURRENT_USER, key, "Listview", *before);
    } else {
        HKEY k = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &k) == ERROR_SUCCESS) {
            // There was no value before, so only the value is removed; other values under the key
            // are left alone.
            RegDeleteValueA(k, "Listview");
            RegCloseKey(k);
        }
    }
}

TEST_F(RealRegistry, ClassesRootAssociations) {
    // The remainder keeps the extension to at most five digits after its letters.
    const std::string ext = "tvtest" + std::to_string(GetCurrentProcessId() % 100000);
    const std::string type = ext + "file";
    RawSet(HKEY_CLASSES_ROOT, "." + ext, "", type);
    RawSet(HKEY_CLASSES_ROOT, type, "", "TV Test Document");
    EXPECT_EQ(RegDB_Ext(ext), type);
    EXPECT_EQ(RegDB_Type(type), "TV Test Document");
    // The type exists but has no print command key yet; adding that key below changes the answer.
    EXPECT_FALSE(RegDB_ShellPrint(type));
    RawSet(HKEY_CLASSES_ROOT, type + "\\shell\\print\\command", "", "print.exe %1");
    EXPECT_TRUE(RegDB_ShellPrint(type));
    EXPECT_EQ(RegDB_Ext(ext + "none"), "");
    EXPECT_EQ(RegDB_Type(type + "none"), "");
    // The keys lie outside appKey, so TearDown would not remove them.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ("." + ext).c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, type.c_str());
    EXPECT_EQ(RegDB_Ext(ext), "");
    // Failed lookups answer quietly and must not have raised a message.
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
