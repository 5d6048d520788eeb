// The catalogue over registries in memory: built-in rows, the registry's
// rows, and keys that fail while the registry is scanned.
#include <gtest/gtest.h>

#include <functional>

#include "core/catalogue/builtin_types.h"
#include "core/catalogue/create_reg_collection.h"
#include "core/catalogue/reg_collection.h"
#include "core/registry/tests/scripted_registry_test.h"
#include "platform/runtime_error.h"

namespace {

using namespace core;
using rt::kHKeyClassesRoot;

// Runs each test on a scripted registry and an empty catalogue. The catalogue is one object for
// the whole program, so rows left by one test would otherwise count as duplicates in the next.
class Catalogue : public ScriptedRegistryTest {
protected:
    void SetUp() override {
        ScriptedRegistryTest::SetUp();
        Reg_Collection().Clear();
    }
    void TearDown() override {
        Reg_Collection().Clear();
        ScriptedRegistryTest::TearDown();
    }
    // The data is a std::string so that a test can store NULs inside or after the text.
    void Classes(const std::string& key, const std::string& name, const std::string& data) {
        reg->Store(kHKeyClassesRoot, key, name, data);
    }
    // A missing row gives a marker text and not a null pointer, so tests can compare for absence
    // just as they do for a description.
    static std::string Described(const std::string& ext) {
        const Class1* c = Reg_Collection().Find(ext);
        return c ? c->FileAssociation : "<none>";
    }
};

TEST_F(Catalogue, TheBuiltInRowsInTheirOrder) {
    Create_Reg_Collection();
    ASSERT_EQ(Reg_Collection().Count(), 104);
    // Positions in the catalogue count from 1 and the table from 0, hence the i - 1.
    for (int32_t i = 1; i <= 104; ++i) {
        const Class1& c = Reg_Collection().Item(i);
        EXPECT_EQ(c.FileExt, BuiltInTypes[static_cast<size_t>(i - 1)].Extension);
        EXPECT_EQ(c.FileAssociation, BuiltInTypes[static_cast<size_t>(i - 1)].Description);
    }
    // The loop above would accept whatever the table holds; these literals pin chosen rows of the
    // table itself.
    struct Case { int position; const char* ext; const char* description; } cases[] = {
        {1, "386", "Windows virtual device driver"},
        {2, "3GR", "Screen grabber for MS-DOS\xAE based applications"},
        {15, "BMP", "Picture (Windows bitmap)"},
        {27, "CSV", "Command-separated data file"},
        {42, "HT", "HyperTerminal file"},
        {65, "OCX", "ActiveX Control"},
        {66, "NLS", "Natural language services driver"},
        {70, "PF", "ICM profile"},
        {100, "WMF", "Windows Meta File Graphic"},
        {101, "WK4", "Lotus Works File"},
        {104, "XAB", "Microsoft Mail address book"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Reg_Collection().Item(c.position).FileExt, c.ext);
        EXPECT_EQ(Reg_Collection().Item(c.position).FileAssociation, c.description);
    }
    EXPECT_TRUE(titles.empty());
}

TEST_F(Catalogue, KeysCompareWithoutCaseAndDuplicatesAreRefused) {
    Create_Reg_Collection();
    for (const char* key : {"BMP", "bmp", "BmP", "bMp"}) EXPECT_EQ(Described(key), "Picture (Windows bitmap)");
    try {
        // Both spellings become the key BMP, so Add refuses the second. Create_Reg_Collection
        // passes over this error, but a direct call lets it through.
        Reg_Collection().Add(Class1{"Other", "bmp"}, "bmp");
        ADD_FAILURE() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 457);
    }
    Reg_Collection().Add(Class1{"QQQ File", "QQQ"}, "QQQ");
    EXPECT_EQ(Described("qqq"), "QQQ File");
    EXPECT_EQ(Reg_Collection().Find("nothing"), nullptr);
    // Find answers a missing key with a null pointer, whereas Item raises an error.
    EXPECT_THROW(Reg_Collection().Item("nothing"), rt::RuntimeError);
}

TEST_F(Catalogue, RegistryRowsByTypeNameContentTypeOrNothing) {
    // The length 8 takes in the seven letters and a closing NUL. The scan must cut the NUL off
    // before it uses the text as the path of the type's key.
    Classes("\\.xyz", "", std::string("xyzfile\0", 8));
    Classes("\\xyzfile", "", "XYZ Document");
    Classes("\\.emp", "", "empfile");
    Classes("\\empfile", "", "");             // empty description: the type name
    Classes("\\.gone", "", "gonefile");       // no type key: the type name
    Classes("\\.ctt", "Content Type", std::string("text/plain\0\0", 12));
    Classes("\\.none", "Other", "x");         // neither: no row
    // Cutting at the leading NUL leaves no type name, and there is no Content Type to fall back
    // on, so the extension gets no row.
    Classes("\\.nul", "", std::string("\0nulfile", 8));  // begins with NUL: empty
    Classes("\\.bmp", "", "Paint.Picture");   // a built-in row wins
    Classes("\\Paint.Picture", "", "Bitmap Image");
    Classes("\\.TXT", "", "txtfile");
    Classes("\\txtfile", "", "Text File");
    Classes("\\plainkey", "", "Not an extension");
    Create_Reg_Collection();
    EXPECT_EQ(Described("XYZ"), "XYZ Document");
    EXPECT_EQ(Reg_Collection().Find("xyz")->FileExt, "xyz");
    EXPECT_EQ(Described("emp"), "empfile");
    EXPECT_EQ(Described("gone"), "gonefile");
    EXPECT_EQ(Described("ctt"), "text/plain");
    EXPECT_EQ(Described("none"), "<none>");
    EXPECT_EQ(Described("nul"), "<none>");
    EXPECT_EQ(Described("bmp"), "Picture (Windows bitmap)");
    EXPECT_EQ(Described("txt"), "Text document");
    EXPECT_EQ(Described("plainkey"), "<none>");
    // Keys without a leading dot are read only when an extension names them as its type; they get
    // no row of their own.
    EXPECT_EQ(Described("xyzfile"), "<none>");
    // The four new rows are xyz, emp, gone and ctt. The keys .bmp and .TXT meet built-in rows, and
    // .none and .nul have no description.
    EXPECT_EQ(Reg_Collection().Count(), 104 + 4);
    EXPECT_TRUE(titles.empty());
}

TEST_F(Catalogue, AnExtensionKeyThatCannotBeSelectedGetsNoRow) {
    Classes("\\.abc", "", "abcfile");
    Classes("\\abcfile", "", "ABC Document");
    Classes("\\.bad", "", "badfile");
    Classes("\\badfile", "", "Bad Document");
    // The key is listed but vanishes before it is selected.
    reg->onSelect = [](const std::string& path) {
        if (path == "\\.bad") rt::Raise(rt::errRegistryNotFound);
    };
    Create_Reg_Collection();
    EXPECT_EQ(Described("abc"), "ABC Document");
    // The scan has to leave this extension at the failed selection. Reading on would take values
    // from whichever key was selected before.
    EXPECT_EQ(Described("bad"), "<none>");
    EXPECT_TRUE(titles.empty());
}

TEST_F(Catalogue, RepeatedUnexpectedErrorsShowOneReportAndTheBuildGoesOn) {
    for (const char* ext : {"\\.aa1", "\\.aa2", "\\.aa3", "\\.aa4"}) Classes(ext, "", "aafile");
    Classes("\\aafile", "", "AA Document");
    // Only reading fails; the keys can still be listed and selected. Each of the four extensions
    // fails twice, first on its type name and then on its Content Type, which makes eight errors
    // for a single report.
    reg->onRead = [](const std::string&) { rt::Raise(rt::errInvalidCall); };
    EXPECT_NO_THROW(Create_Reg_Collection());  // the program does not end here
    int reports = 0;
    // Counts by title, because one report can show a second box about the log file under another
    // title.
    for (const auto& t : titles) reports += t == "Error In Procedure:Create_Reg_Collection";
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Reg_Collection().Count(), 104);  // nothing was read, so no registry rows
    EXPECT_EQ(Described("aa1"), "<none>");
}

}  // namespace
