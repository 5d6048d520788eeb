#include <gtest/gtest.h>

#include <map>

#include "core/ini_store.h"
#include "core/program_globals.h"
#include "core/settings_file.h"
#include "platform/app.h"
#include "platform/msgbox.h"

namespace {

using namespace core;

// A profile file kept in memory: section|key -> value.
class MemoryIni : public IniStore {
public:
    std::map<std::string, std::string> values;
    std::vector<std::string> writes;
    bool refuseWrites = false;
    std::string Read(const std::string& section, const std::string& key, const std::string&) override {
        auto it = values.find(section + "|" + key);
        return it == values.end() ? std::string() : it->second.substr(0, 254);
    }
    void Write(const std::string& section, const std::string& key, const std::string& value,
               const std::string&) override {
        writes.push_back(key + "=" + value);
        if (!refuseWrites) values[section + "|" + key] = value;
    }
    std::string Get(const std::string& key) { return Read("Miscellaneous", key, ""); }
    void Set(const std::string& key, const std::string& value) { values["Miscellaneous|" + key] = value; }
};

class SettingsFile : public ::testing::Test {
protected:
    MemoryIni ini;
    IniStore* previous = nullptr;
    std::vector<std::string> boxes;
    void SetUp() override {
        previous = SetIniStore(&ini);
        rt::App::SetPath("C:\\PROG");
        WindowsDirectory = "C:\\WINDOWS";
        LaunchCount = 0;
        MainPosition = {};
        ViewerPosition = {};
        Full = false;
        UseFixed = 0;
        rt::SetMsgBoxHandler([this](const std::string& t, int, const std::string&) {
            boxes.push_back(t);
            return 1;
        });
    }
    void TearDown() override {
        SetIniStore(previous);
        rt::SetMsgBoxHandler(nullptr);
    }
};

TEST_F(SettingsFile, FirstStartWritesTheDefaultsBack) {
    Get_Private_INI(SettingLaunches);
    Get_Private_INI(SettingLaunchesWriteTest);
    EXPECT_EQ(LaunchCount, 0);
    EXPECT_EQ(ini.Get("Launches"), "0");
    for (int16_t code : {1, 66, 67, 68, 45, 71, 4, 50}) Get_Private_INI(code);
    EXPECT_EQ(ini.Get("Position"), "0,0,0,0");
    EXPECT_EQ(ini.Get("Viewer Coordinate"), "0,0,0,0");
    EXPECT_EQ(ini.Get("BackColor"), "-2147483643");
    EXPECT_EQ(ini.Get("ForeColor"), "-2147483640");
    EXPECT_EQ(ini.Get("UseApp"), "-1");
    EXPECT_EQ(ini.Get("Full"), "0");
    EXPECT_EQ(ini.Get("Refresh_FileList"), "0");
    EXPECT_EQ(ini.Get("UseFixed"), "0");
    EXPECT_EQ(WindowBackColor, static_cast<int32_t>(0x80000005u));
    EXPECT_TRUE(UseApp);
    Get_Private_INI(SettingDirectory);
    Get_Private_INI(SettingDeletes);
    EXPECT_EQ(LastDirectory, "C:\\PROG");
    EXPECT_TRUE(Deletes);
    EXPECT_EQ(ini.Get("Directory"), "");
    EXPECT_EQ(ini.Get("Deletes"), "");
    EXPECT_EQ(SettingsFilePath, "C:\\PROG\\Tarvel32.Ini");
}

TEST_F(SettingsFile, SecondStartCountsTheLaunch) {
    ini.Set("Launches", "0");
    Get_Private_INI(SettingLaunches);
    Get_Private_INI(SettingLaunchesWriteTest);
    EXPECT_EQ(LaunchCount, 1);
    EXPECT_EQ(ini.Get("Launches"), "1");
}

TEST_F(SettingsFile, UnwritableFileEntersWindowsDirectoryMode) {
    // The file exists and holds an old counter, but writes do not take.
    ini.Set("Launches", "5");
    ini.refuseWrites = true;
    Get_Private_INI(SettingLaunches);
    Get_Private_INI(SettingLaunchesWriteTest);
    EXPECT_EQ(LaunchCount, -1);
    Get_Private_INI(SettingPosition);
    EXPECT_EQ(SettingsFilePath, "C:\\WINDOWS\\Tarvel32.Ini");
}

TEST_F(SettingsFile, ConvertsEachTextAsItsCodeSays) {
    struct Case { const char* key; const char* text; int16_t code; std::function<void()> check; };
    Case cases[] = {
        {"Full", "1", SettingFull, [] { EXPECT_FALSE(Full); }},
        {"Full", "-1", SettingFull, [] { EXPECT_TRUE(Full); }},
        {"UseApp", "2", SettingUseApp, [] { EXPECT_TRUE(UseApp); }},
        {"UseApp", "0", SettingUseApp, [] { EXPECT_FALSE(UseApp); }},
        {"Deletes", "no", SettingDeletes, [] { EXPECT_TRUE(Deletes); }},
        {"Deletes", "NO", SettingDeletes, [] { EXPECT_FALSE(Deletes); }},
        {"BackColor", "-2147483643", SettingBackColor,
         [] { EXPECT_EQ(WindowBackColor, static_cast<int32_t>(0x80000005u)); }},
        // Numbers are decimal: a hexadecimal text has no leading decimal number and reads as 0.
        {"BackColor", "&H80000005", SettingBackColor, [] { EXPECT_EQ(WindowBackColor, 0); }},
        {"ForeColor", " 255 red", SettingForeColor, [] { EXPECT_EQ(WindowForeColor, 255); }},
        {"Full", "&HFFFF", SettingFull, [] { EXPECT_FALSE(Full); }},
        {"UseApp", "&H1", SettingUseApp, [] { EXPECT_FALSE(UseApp); }},
        {"Refresh_FileList", "7", SettingRefreshFileList, [] { EXPECT_TRUE(Refresh_FileList); }},
        {"Directory", "D:\\WORK", SettingDirectory, [] { EXPECT_EQ(LastDirectory, "D:\\WORK"); }},
    };
    for (auto& c : cases) {
        ini.Set(c.key, c.text);
        Get_Private_INI(c.code);
        c.check();
    }
}

TEST_F(SettingsFile, PositionTextsFillTheFieldsTheyName) {
    MainPosition = {1, 2, 3, 4};
    ini.Set("Position", "10,20");
    Get_Private_INI(SettingPosition);
    EXPECT_EQ(MainPosition.Left, 10);
    EXPECT_EQ(MainPosition.Top, 2);
    EXPECT_EQ(MainPosition.Height, 3);
    EXPECT_EQ(MainPosition.Width, 20);
    ini.Set("Position", "77");
    Get_Private_INI(SettingPosition);
    EXPECT_EQ(MainPosition.Left, 10);
    EXPECT_EQ(MainPosition.Width, 77);
    ini.Set("Position", "-1,2,300,4000");
    Get_Private_INI(SettingPosition);
    EXPECT_EQ(PositionText(MainPosition), "-1,2,300,4000");
}

TEST_F(SettingsFile, OutOfRangeSettingFallsBackToItsDefault) {
    ini.Set("Position", "40000,0,0,0");
    ini.Set("BackColor", "99999999999");
    MainPosition = {5, 5, 5, 5};
    Get_Private_INI(SettingPosition);
    Get_Private_INI(SettingBackColor);
    EXPECT_EQ(PositionText(MainPosition), "0,0,0,0");
    EXPECT_EQ(ini.Get("Position"), "0,0,0,0");
    EXPECT_EQ(WindowBackColor, static_cast<int32_t>(0x80000005u));
    EXPECT_EQ(ini.Get("BackColor"), "-2147483643");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsFile, UnknownCodeShowsCaseNotProgrammed) {
    Get_Private_INI(3);
    Update_Private_INI(3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "case not programmed");
    EXPECT_TRUE(ini.writes.empty());
}

}  // namespace
