// The error log and the boxes of a report, against real directories.
#include <gtest/gtest.h>

#include <regex>

#include "core/error_report.h"
#include "core/program_globals.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "temp_dir.h"

namespace {

using namespace core;

struct Box {
    std::string text;
    int style;
    std::string title;
};

class ErrorReport : public ::testing::Test {
protected:
    TempDir program, windows;
    std::vector<Box> boxes;
    void SetUp() override {
        rt::App::SetPath(program.Path());
        WindowsDirectory = windows.Path();
        LaunchCount = 0;
        PlatformId = 2;
        WindowsVersion = 601;
        VersionText = " Version 2.1.7";
        rt::SetMsgBoxHandler([this](const std::string& t, int s, const std::string& ti) {
            boxes.push_back({t, s, ti});
            return 1;
        });
    }
    void TearDown() override { rt::SetMsgBoxHandler(nullptr); }
};

TEST_F(ErrorReport, WritesOneRecordAndShowsTheErrorAndTheLogBox) {
    ReportError(UnexpectedErrorMessage(53), LocationWithStep("Main", 18));
    std::string log = program.ReadFile("TarvErr.log");
    std::regex record(
        "NT\\|\\d\\d-\\d\\d-\\d{4}\\|\\d\\d:\\d\\d:\\d\\d\\|The error message for error number 53 is: \n\n"
        "\"File not found\"\\|Main18\\| Version 2\\.1\\.7\\|601\r\n");
    EXPECT_TRUE(std::regex_match(log, record)) << log;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Error In Procedure:Main18");
    EXPECT_EQ(boxes[0].style, 16);
    EXPECT_EQ(boxes[0].text, "The error message for error number 53 is: \n\n\"File not found\"");
    EXPECT_EQ(boxes[1].title, "Tarvel32");
    EXPECT_EQ(boxes[1].style, 0);
    EXPECT_NE(boxes[1].text.find("can be found within the application's directory.\r\n\r\n"), std::string::npos);
}

TEST_F(ErrorReport, RecordsAppendAndTrimTheMessage) {
    PlatformId = 0;
    WindowsVersion = 0;
    ReportError("  first  ", " X ");
    ReportError("second", "Y");
    std::string log = program.ReadFile("TarvErr.log");
    EXPECT_EQ(log.rfind("?|", 0), 0u);
    EXPECT_NE(log.find("|first|X| Version 2.1.7|0\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("|second|Y|"), std::string::npos);
    EXPECT_EQ(boxes[0].text, "  first  ");
}

TEST_F(ErrorReport, WindowsDirectoryModeWritesThere) {
    LaunchCount = -1;
    ReportError("m", "L");
    EXPECT_FALSE(windows.ReadFile("TarvErr.log").empty());
    EXPECT_TRUE(program.ReadFile("TarvErr.log").empty());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].text.find(" your Windows directory."), std::string::npos);
}

TEST_F(ErrorReport, UnwritableProgramDirectoryFallsBackToWindows) {
    program.MakeDir("TarvErr.log");  // a directory in the way
    ReportError("m", "L");
    EXPECT_FALSE(windows.ReadFile("TarvErr.log").empty());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].text.find(" your Windows directory."), std::string::npos);
}

TEST_F(ErrorReport, NoWritableDirectoryStillShowsTheError) {
    program.MakeDir("TarvErr.log");
    windows.MakeDir("TarvErr.log");
    ReportError("the error", "Loc7");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Tarvel 322");
    EXPECT_EQ(boxes[0].style, 16);
    EXPECT_EQ(boxes[0].text.rfind("Tarvel 32 is attempting to update it's error log.\r\n\r\n", 0), 0u);
    EXPECT_EQ(boxes[1].text, "the error");
    EXPECT_EQ(boxes[1].title, "Error In Procedure:Loc7");
}

TEST_F(ErrorReport, WindowsDirectoryModeFailureNamesStageOne) {
    LaunchCount = -1;
    windows.MakeDir("TarvErr.log");
    ReportError("e", "L");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].title, "Tarvel 321");
}

TEST(ErrorMessage, ControlNumbersQuoteTheGenericText) {
    EXPECT_EQ(UnexpectedErrorMessage(30002),
              "The error message for error number 30002 is: \n\n\"Application-defined or object-defined error\"");
}

}  // namespace
