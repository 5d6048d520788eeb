// The registry procedures over registries in memory, with scripted failures.
#include <gtest/gtest.h>

#include <functional>

#include "core/registry/reg_form.h"
#include "core/registry/regdb.h"
#include "core/registry/tests/scripted_registry_test.h"
#include "platform/runtime_error.h"

namespace {

using namespace core;
using rt::kHKeyClassesRoot;
using rt::kHKeyCurrentUser;

// Every test here starts with a fresh registry in memory and with Tarvel32 already handed over as
// the application name.
class RegDB : public ScriptedRegistryTest {
protected:
    // The base step comes first, so the scripted registry and the message box and end handlers are
    // in place before the registry procedures run.
    void SetUp() override {
        ScriptedRegistryTest::SetUp();
        RegDB_WakeUp("Tarvel32");
    }
    // Gives the full path below the root key: Key("\\Constants") is
    // \SOFTWARE\Brenlow\Tarvel32\Constants.
    static std::string Key(const std::string& suffix) { return "\\SOFTWARE\\Brenlow\\Tarvel32" + suffix; }
};

TEST_F(RegDB, FirstRunListViewTextsAreEmptyAndWritingCreatesTheKeys) {
    EXPECT_EQ(RegDB_ListViewColumns(), "");
    EXPECT_EQ(RegDB_ListViewAttributes(), "");
    EXPECT_EQ(RegDB_SetVisibleListViewColumns("YNNNNN"), 0);
    EXPECT_EQ(RegDB_SetListViewAttributes("YYYY"), 0);
    // The length is given because the stored text includes its closing NUL: six letters and the
    // NUL make 7 bytes. Without it the string would end before the NUL and the comparison would
    // fail.
    EXPECT_EQ(reg->Stored(kHKeyCurrentUser, Key("\\Listview"), "Listview"), std::string("YNNNNN\0", 7));
    EXPECT_EQ(reg->Stored(kHKeyCurrentUser, Key("\\Listview\\Attributes"), "Attributes"), std::string("YYYY\0", 5));
    EXPECT_EQ(RegDB_ListViewColumns(), "YNNNNN");
    EXPECT_EQ(RegDB_ListViewAttributes(), "YYYY");
    // A text of five letters comes back as it is; NULs cut it.
    reg->Store(kHKeyCurrentUser, Key("\\Listview"), "Listview", std::string("YNYNY\0\0junk", 11));
    // Of the 11 stored bytes only the five before the first NUL come back; "junk" behind the two
    // NULs is dropped.
    EXPECT_EQ(RegDB_ListViewColumns(), "YNYNY");
    EXPECT_TRUE(titles.empty());
}

TEST_F(RegDB, GetValueStoresTheDefaultOnFirstRunAndCleansStoredTexts) {
    // Neither the key nor the value exists yet, so this one call has to create the key, store the
    // default with its NUL and return it.
    EXPECT_EQ(RegDB_GetValue("FileInfo", "True"), "True");
    EXPECT_EQ(reg->Stored(kHKeyCurrentUser, Key("\\Constants"), "FileInfo"), std::string("True\0", 5));
    RegDB_SetValue("FileInfo", "False");
    EXPECT_EQ(RegDB_GetValue("FileInfo", "True"), "False");
    // Five letters, two blanks and three NULs make the 10 bytes; the read must strip the blanks as
    // well as the NULs.
    reg->Store(kHKeyCurrentUser, Key("\\Constants"), "FileInfo", std::string("False  \0\0\0", 10));
    EXPECT_EQ(RegDB_GetValue("FileInfo", "True"), "False");
    // The key present, the value not: the default is stored.
    EXPECT_EQ(RegDB_GetValue("Other", "x y"), "x y");
    EXPECT_EQ(reg->Stored(kHKeyCurrentUser, Key("\\Constants"), "Other"), std::string("x y\0", 4));
}

TEST_F(RegDB, GetValueGivesTheDefaultWhenReadsKeepFailingWithNotFound) {
    // The hook fails each read, the second one too, so the returned text can only be the default
    // that was passed in. Writes do not pass through this hook, which is why the default is still
    // found in the registry below.
    reg->onRead = [](const std::string&) { rt::Raise(rt::errRegistryNotFound); };
    EXPECT_EQ(RegDB_GetValue("FileInfo", "True"), "True");
    EXPECT_EQ(reg->reads, 2);  // read, store the default, read once more
    EXPECT_EQ(reg->Stored(kHKeyCurrentUser, Key("\\Constants"), "FileInfo"), std::string("True\0", 5));
    EXPECT_TRUE(titles.empty());
}

TEST_F(RegDB, GetValueReadsAgainAfterOneNotFound) {
    RegDB_SetValue("FileInfo", "False");
    // The count already includes the read in progress when the hook runs, so the first read fails
    // and the second goes through.
    reg->onRead = [this](const std::string&) {
        if (reg->reads == 1) rt::Raise(rt::errRegistryNotFound);
    };
    // One failed read is enough to replace the stored "False" with the default "True".
    EXPECT_EQ(RegDB_GetValue("FileInfo", "True"), "True");  // the stored default is read back
    EXPECT_EQ(reg->reads, 2);
}

// Runs each procedure into an error it does not handle itself and checks the title of the first
// message box. The title is the procedure's name with a suffix: the value name for RegDB_GetValue,
// the value followed by its name for RegDB_SetValue ("False" and "FileInfo"), a single sign for
// the list view procedures.
TEST_F(RegDB, UnexpectedErrorsNameTheirProcedure) {
    struct Case {
        std::function<void()> setup;
        std::function<void()> call;
        std::string title;
    } cases[] = {
        {[this] { reg->onRead = [](const std::string&) { rt::Raise(rt::errInvalidCall); }; },
         [] { RegDB_GetValue("FileInfo", "True"); }, "Error In Procedure:RegDB_GetValueFileInfo"},
        {[this] {
             // The value must exist for the failure to come from the read: on a first run, with
             // nothing stored, the function returns "" and reports no error.
             reg->Store(kHKeyCurrentUser, Key("\\Listview"), "Listview", "YNNNNN");
             reg->onRead = [](const std::string&) { rt::Raise(rt::errInvalidCall); };
         },
         [] { RegDB_ListViewColumns(); }, "Error In Procedure:RegDB_ListViewColumns$"},
        {[this] {
             reg->Store(kHKeyCurrentUser, Key("\\Listview\\Attributes"), "Attributes", "YYYY");
             reg->onRead = [](const std::string&) { rt::Raise(rt::errInvalidCall); };
         },
         [] { RegDB_ListViewAttributes(); }, "Error In Procedure:RegDB_ListViewAttributes$"},
        // A key that still cannot be selected after it was created.
        {[this] { reg->onSelect = [](const std::string&) { rt::Raise(rt::errRegistryNotFound); }; },
         [] { RegDB_SetVisibleListViewColumns("YNNNNN"); }, "Error In Procedure:RegDB_SetVisibleListViewColumns%"},
        {[this] { reg->onSelect = [](const std::string&) { rt::Raise(rt::errRegistryNotFound); }; },
         [] { RegDB_SetListViewAttributes("YYYY"); }, "Error In Procedure:RegDB_SetListViewAttributes%"},
        {[this] { reg->onSelect = [](const std::string&) { rt::Raise(rt::errRegistryNotFound); }; },
         [] { RegDB_SetValue("FileInfo", "False"); }, "Error In Procedure:RegDB_SetValueFalseFileInfo"},
    };
    for (auto& c : cases) {
        // The cases share one registry object, so a hook left from the case before would make this
        // one fail at the wrong step. It also lets the setup store its value undisturbed.
        reg->onRead = nullptr;
        reg->onSelect = nullptr;
        titles.clear();
        c.setup();
        // Ended is thrown by the fixture's end handler, so catching it shows that the procedure
        // went on to end the program after its report.
        EXPECT_THROW(c.call(), Ended) << c.title;
        // Stops the test here when no box was shown, since the next line reads the first title.
        ASSERT_FALSE(titles.empty());
        EXPECT_EQ(titles[0], c.title);
    }
}

TEST_F(RegDB, ErrorsOfCreateKeyGoToTheCaller) {
    // The registry holds no keys yet, so all three calls must create one and run into this error.
    // It has to arrive as the original RuntimeError, with no message box and no end of the
    // program.
    reg->onCreate = [](const std::string&) { rt::Raise(rt::errPermissionDenied); };
    for (auto call : std::vector<std::function<void()>>{[] { RegDB_SetVisibleListViewColumns("YNNNNN"); },
                                                        [] { RegDB_SetValue("FileInfo", "True"); },
                                                        [] { RegDB_GetValue("FileInfo", "True"); }}) {
        try {
            call();
            // Reached only when the call returns normally, which would mean that the error was
            // swallowed.
            ADD_FAILURE() << "no error";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.Number(), rt::errPermissionDenied);
        }
    }
    EXPECT_TRUE(titles.empty());
}

TEST_F(RegDB, ClassesRootLookups) {
    // An empty value name addresses the default value of a key. This text carries a closing NUL,
    // which must not show up in the result of RegDB_Ext.
    reg->Store(kHKeyClassesRoot, "\\.xyz", "", std::string("xyzfile\0", 8));
    reg->Store(kHKeyClassesRoot, "\\xyzfile", "", "XYZ Document");
    reg->Store(kHKeyClassesRoot, "\\xyzfile\\shell\\open\\command", "", "xyz.exe %1");
    reg->Store(kHKeyClassesRoot, "\\txtfile\\shell\\print\\command", "", "notepad /p %1");
    EXPECT_EQ(RegDB_Ext("xyz"), "xyzfile");
    EXPECT_EQ(RegDB_Ext("XYZ"), "xyzfile");
    EXPECT_EQ(RegDB_Ext("none"), "");
    EXPECT_EQ(RegDB_Type("xyzfile"), "XYZ Document");
    EXPECT_EQ(RegDB_Type("nofile"), "");
    // xyzfile has an open command but no print command, so the answer depends on the print key and
    // not on the type being registered.
    EXPECT_FALSE(RegDB_ShellPrint("xyzfile"));
    EXPECT_TRUE(RegDB_ShellPrint("txtfile"));
    reg->onSelect = [](const std::string&) { rt::Raise(rt::errInvalidCall); };
    EXPECT_EQ(RegDB_Ext("xyz"), "");  // any error gives ""
    EXPECT_FALSE(RegDB_ShellPrint("txtfile"));
    EXPECT_TRUE(titles.empty());
    // The lookups leave HKEY_CLASSES_ROOT selected; the next HKEY_CURRENT_USER
    // procedure selects its own root.
    reg->onSelect = nullptr;
    // If the procedure relied on the root selected last, this value would land under
    // HKEY_CLASSES_ROOT and the check below would not find it.
    RegDB_SetValue("FileInfo", "True");
    EXPECT_EQ(reg->Stored(kHKeyCurrentUser, Key("\\Constants"), "FileInfo"), std::string("True\0", 5));
}

// Runs outside the fixture and takes away the registry control first, so the root key checked
// below does not come from a scripted registry.
TEST(RegFormWindow, IsLoadedByTheFirstReferenceAndHidden) {
    SetRegistryControl(nullptr);
    RegDB_WakeUp("Tarvel32");
    EXPECT_TRUE(Reg_Form().IsLoaded());
    EXPECT_EQ(Reg_Form().Name(), "Reg_Form");
    EXPECT_EQ(Registry1().RootKey(), kHKeyCurrentUser);
    EXPECT_EQ(RegAppName, "Tarvel32");
}

}  // namespace
