// The settings file through the system's profile services.
#include <gtest/gtest.h>

#include "core/program_globals.h"
#include "core/settings_file.h"
#include "platform/app.h"
#include "temp_dir.h"

namespace {

using namespace core;

// Gives each test two fresh, empty directories, one set as the program's own and one as the
// Windows directory, so no settings file carries over from an earlier test.
class SettingsOnDisk : public ::testing::Test {
protected:
    TempDir program, windows;
    void SetUp() override {
        rt::App::SetPath(program.Path());
        WindowsDirectory = windows.Path();
        LaunchCount = 0;
    }
    // Plays one program start. LaunchCount lives on in the process between calls, so it is zeroed
    // first and what it holds afterwards comes from the reads alone.
    void StartUp() {
        LaunchCount = 0;
        Get_Private_INI(SettingLaunches);
        Get_Private_INI(SettingLaunchesWriteTest);
        for (int16_t code : {1, 66, 67, 68, 45, 71}) Get_Private_INI(code);
    }
};

TEST_F(SettingsOnDisk, FirstStartWritesItsDefaults) {
    StartUp();
    EXPECT_EQ(LaunchCount, 0);
    EXPECT_EQ(program.ReadFile("Tarvel32.Ini"),
              "[Miscellaneous]\r\nLaunches=0\r\nPosition=0,0,0,0\r\nBackColor=-2147483643\r\n"
              "ForeColor=-2147483640\r\nUseApp=-1\r\nFull=0\r\nRefresh_FileList=0\r\n");
    // The second start finds the Launches=0 that the first one wrote, and the count goes up to 1.
    StartUp();
    EXPECT_EQ(LaunchCount, 1);
}

TEST_F(SettingsOnDisk, BlockedProgramDirectoryMovesToTheWindowsDirectory) {
    // A directory bearing the settings file's name keeps a file from being written there.
    program.MakeDir("Tarvel32.Ini");
    StartUp();
    EXPECT_EQ(LaunchCount, -1);
    EXPECT_EQ(SettingsFilePath, windows.File("Tarvel32.Ini"));
    EXPECT_NE(windows.ReadFile("Tarvel32.Ini").find("Position=0,0,0,0"), std::string::npos);
    EXPECT_EQ(windows.ReadFile("Tarvel32.Ini").find("Launches"), std::string::npos);
}

// Of the 300 characters in the file, the first 254 are expected back.
TEST_F(SettingsOnDisk, ValuesLongerThanTheBufferAreCut) {
    program.WriteFile("Tarvel32.Ini", "[Miscellaneous]\r\nDirectory=" + std::string(300, 'd') + "\r\n");
    Get_Private_INI(SettingDirectory);
    EXPECT_EQ(LastDirectory, std::string(254, 'd'));
}

}  // namespace
