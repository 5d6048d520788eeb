// The catalogue built from Wine's real HKEY_CLASSES_ROOT, with a test
// extension of its own that the test removes again.
#include <gtest/gtest.h>

#include <windows.h>

#include "core/catalogue/create_reg_collection.h"
#include "core/catalogue/reg_collection.h"
#include "core/registry/reg_form.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace {

using namespace core;

// Writes through the Windows API directly, so the test data does not depend on the registry code
// under test. An empty name sets the key's default value.
void RawSet(const std::string& path, const std::string& name, const std::string& data) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    // The length of a REG_SZ value includes its closing NUL, hence the + 1.
    RegSetValueExA(k, name.empty() ? nullptr : name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(k);
}

TEST(CatalogueOnTheRealRegistry, ATestExtensionIsDescribedAndBuiltInRowsWin) {
    // The process number keeps test runs at the same time apart: process 123456 uses the extension
    // tvc23456.
    const std::string ext = "tvc" + std::to_string(GetCurrentProcessId() % 100000);
    const std::string type = ext + "file";
    RawSet("." + ext, "", type);
    RawSet(type, "", "TV Catalogue Test Document");
    RawSet(".ctv" + ext, "Content Type", "text/x-tarvel-test");
    // Whatever the registry says about bitmaps, the built-in row stays.
    std::vector<std::string> boxes;
    // Collects message texts in place of showing boxes, so an unexpected report fails the test and
    // does not wait for a click.
    rt::SetMsgBoxHandler([&](const std::string& t, int, const std::string&) {
        boxes.push_back(t);
        return 1;
    });
    SetRegistryControl(nullptr);
    Reg_Collection().Clear();
    Create_Reg_Collection();
    // The keys go before the first check, because a failed ASSERT leaves the test at once and
    // would leave them in the registry.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ("." + ext).c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, type.c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, (".ctv" + ext).c_str());
    rt::SetMsgBoxHandler(nullptr);

    EXPECT_TRUE(boxes.empty());
    // A lower bound only, since the extensions registered differ from one machine to the next.
    EXPECT_GE(Reg_Collection().Count(), 104);
    const Class1* mine = Reg_Collection().Find(rt::UCase(ext));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->FileAssociation, "TV Catalogue Test Document");
    // The lookup used upper case, but the entry keeps the spelling of the registry key.
    EXPECT_EQ(mine->FileExt, ext);
    const Class1* content = Reg_Collection().Find("CTV" + rt::UCase(ext));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->FileAssociation, "text/x-tarvel-test");
    ASSERT_NE(Reg_Collection().Find("BmP"), nullptr);
    EXPECT_EQ(Reg_Collection().Find("BmP")->FileAssociation, "Picture (Windows bitmap)");
    EXPECT_EQ(Reg_Collection().Find("txt")->FileAssociation, "Text document");
    for (int32_t i = 1; i <= Reg_Collection().Count(); ++i) EXPECT_FALSE(Reg_Collection().Item(i).FileAssociation.empty());
}

}  // namespace
