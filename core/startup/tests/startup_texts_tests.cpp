#include "core/startup/startup_texts.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/runtime_error.h"

namespace {

TEST(StartupTexts, MissingLibraryMessageNamesTheLibrary) {
    EXPECT_EQ(core::MissingLibraryMessage("MSVCRT40.DLL"),
              "The file MSVCRT40.DLL is required to run this application.  It cannot be found on your system.  "
              "Please insure that it is located in the Windows\\System directory.");
    // The build needs no MFC: only the system's C run-time libraries are asked for.
    std::vector<std::string> expected = {"MSVCRT20.DLL", "MSVCRT40.DLL"};
    EXPECT_EQ(core::SupportLibraries(), expected);
}

TEST(StartupTexts, OldControlMessageShowsTheFoundVersion) {
    EXPECT_EQ(core::FoundControlVersionText(2, 0, 0, 49), "[2.0049]");
    EXPECT_EQ(core::FoundControlVersionText(2, 0, 0, 50), "[2.0050]");
    std::string m = core::OldControlMessage("[2.0050]");
    EXPECT_EQ(m.rfind("This program requires a later version of the file ZTVIEW32.OCX then was found on your "
                      "computer.  The version found was [2.0050]\r\n\r\nThe version you have may work",
                      0),
              0u);
    EXPECT_NE(m.find("The Expected version is [2.0051].  \r\n\r\nPlease install the version"), std::string::npos);
}

TEST(StartupTexts, HelpFileSearch) {
    struct Case {
        const char* name;
        std::set<std::string> files;
        const char* path;
        const char* expected;
    } cases[] = {
        {"program directory wins", {"C:\\Prog\\Tarvel32.HLP", "C:\\A\\Tarvel32.HLP"}, "C:\\A", "C:\\Prog\\"},
        {"third path entry", {"C:\\C\\Tarvel32.HLP"}, "C:\\A;C:\\B\\;C:\\C", "C:\\C\\"},
        {"empty entry counts", {"\\Tarvel32.HLP"}, "C:\\A;;C:\\B", "\\"},
        {"nowhere", {}, "C:\\A;C:\\B;", ""},
        {"empty path", {}, "", ""},
    };
    for (const Case& c : cases) {
        auto exists = [&](const std::string& p) { return c.files.count(p) > 0; };
        EXPECT_EQ(core::FindHelpFileDirectory("C:\\Prog", c.path, exists), c.expected) << c.name;
    }
}

TEST(StartupTexts, CommandLineFilePath) {
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"C:\\dir\\a.txt", "C:\\dir\\a.txt"},
        {"C:\\dir\\a.txt /M", "C:\\dir\\a.txt /M"},
        {"\"C:\\My Files\\a b.txt\"", "C:\\My Files\\a b.txt"},
        {"\"C:\\My Files\\a b.txt\" /M", "C:\\My Files\\a b.txt /M"},
        {"a.txt", "Z:\\work\\a.txt"},
        {"sub\\a.txt /M", "Z:\\work\\sub\\a.txt /M"},
        {"\"a b.txt\" /M", "Z:\\work\\a b.txt /M"},
        {"\\\\server\\share\\x.doc", "\\\\server\\share\\x.doc"},
        {"C:\\dir\\a.txt /m", "C:\\dir\\a.txt /m"},  // only " /M" is the switch
    };
    for (const Case& c : cases) EXPECT_EQ(core::CommandLineFilePath(c.line, "Z:\\work"), c.expected) << c.line;
}

TEST(StartupTexts, BooleanFromText) {
    EXPECT_TRUE(core::BooleanFromText("True"));
    EXPECT_TRUE(core::BooleanFromText("TRUE"));
    EXPECT_FALSE(core::BooleanFromText("False"));
    EXPECT_TRUE(core::BooleanFromText("-1"));
    EXPECT_FALSE(core::BooleanFromText("0"));
    for (const char* bad : {"", "Yes", "maybe", "1x"}) {
        try {
            core::BooleanFromText(bad);
            ADD_FAILURE() << bad;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.Number(), rt::errTypeMismatch) << bad;
        }
    }
}

}  // namespace
