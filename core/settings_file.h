// The settings file "Tarvel32.Ini": every setting of its section
// "Miscellaneous" is read and written by its code.
#pragma once

#include <cstdint>
#include <string>

namespace core {

enum SettingCode : int16_t {
    SettingPosition = 1,
    SettingDirectory = 2,
    SettingViewerCoordinate = 4,
    SettingFull = 45,
    SettingUseFixed = 50,
    SettingBackColor = 66,
    SettingForeColor = 67,
    SettingUseApp = 68,
    SettingRefreshFileList = 71,
    SettingDeletes = 77,
    SettingLaunches = 98,
    SettingLaunchesWriteTest = 99,
};

// Left, top, height, width, in the order the file keeps them.
struct WindowPosition {
    int16_t Left = 0;
    int16_t Top = 0;
    int16_t Height = 0;
    int16_t Width = 0;
};

extern WindowPosition MainPosition;
extern std::string LastDirectory;
extern WindowPosition ViewerPosition;
extern bool Full;
extern int16_t UseFixed;
extern int32_t WindowBackColor;
extern int32_t WindowForeColor;
extern bool UseApp;
extern bool Refresh_FileList;
extern bool Deletes;

constexpr int32_t kSystemWindowColor = static_cast<int32_t>(0x80000005u);
constexpr int32_t kSystemWindowTextColor = static_cast<int32_t>(0x80000008u);

extern std::string SettingsFilePath;  // as the last Get_Private_INI computed it

std::string Read_INI_String(const std::string& section, const std::string& key, const std::string& path);
void Get_Private_INI(int16_t code);
void Update_Private_INI(int16_t code);

// The path of the settings file by the current mode.
std::string CurrentSettingsFilePath();

// Reads a position text into the fields it names; raises error 6 for a number
// outside 16 bits.
void ParsePositionText(const std::string& text, WindowPosition& position);
std::string PositionText(const WindowPosition& position);

}  // namespace core
