/*
 * Moves the program's settings between global variables and one section of an ini file, a single
 * setting at a time, chosen by its numeric code. Get_Private_INI turns the code into a key, reads
 * the text and lets ReadSetting convert it into the matching global. When the text is empty or
 * unusable, several settings take a default and save it at once through Update_Private_INI. That
 * function formats whatever the global holds at that moment, so the global must be assigned before
 * it is called. Runtime errors on either path are handed to FailUnexpected.
 */
#include "core/settings_file.h"

#include "core/error_report.h"
#include "core/ini_store.h"
#include "core/program_globals.h"
#include "platform/app.h"
#include "platform/conversions.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace core {

WindowPosition MainPosition;
std::string LastDirectory;
WindowPosition ViewerPosition;
bool Full = false;
int16_t UseFixed = 0;
int32_t WindowBackColor = 0;
int32_t WindowForeColor = 0;
bool UseApp = false;
bool Refresh_FileList = false;
bool Deletes = false;
std::string SettingsFilePath;

namespace {

constexpr const char* kSection = "Miscellaneous";
constexpr const char* kFileName = "Tarvel32.Ini";

// Codes 98 and 99 share the key "Launches", because 99 reads back what 98 has just written. An
// unknown code gives null, which callers must rule out before they use the key.
const char* KeyOf(int16_t code) {
    switch (code) {
        case SettingPosition: return "Position";
        case SettingDirectory: return "Directory";
        case SettingViewerCoordinate: return "Viewer Coordinate";
        case SettingFull: return "Full";
        case SettingUseFixed: return "UseFixed";
        case SettingBackColor: return "BackColor";
        case SettingForeColor: return "ForeColor";
        case SettingUseApp: return "UseApp";
        case SettingRefreshFileList: return "Refresh_FileList";
        case SettingDeletes: return "Deletes";
        case SettingLaunches:
        case SettingLaunchesWriteTest: return "Launches";
        default: return nullptr;
    }
}

// Writes true as -1, the number that ReadSetting recognises as true for the flags stored this way.
std::string FlagText(bool value) { return value ? "-1" : "0"; }

// Reads a position; a text that does not fit resets it to the default and writes it back.
void ReadPosition(int16_t code, const std::string& text, WindowPosition& position) {
    if (!text.empty()) {
        // Parsing goes into a copy because ParsePositionText can fail after it has set some
        // fields; the global then changes as a whole or not at all.
        WindowPosition parsed = position;
        try {
            ParsePositionText(text, parsed);
            position = parsed;
            return;
        } catch (const rt::RuntimeError&) {
            // falls through to the default
        }
    }
    // position refers to the global that belongs to this code, so this assignment decides what
    // Update_Private_INI writes: "0,0,0,0".
    position = WindowPosition{};
    Update_Private_INI(code);
}

void ReadColour(int16_t code, const std::string& text, int32_t& colour, int32_t fallback) {
    if (!text.empty()) {
        try {
            colour = rt::CLng(rt::LeadingDecimal(text));
            return;
        } catch (const rt::RuntimeError&) {
        }
    }
    // Reached for an empty text and for a number outside 32 bits. The system colour constants have
    // the top bit set and are therefore negative: 0x80000005 is saved as -2147483643, which CLng
    // can read again.
    colour = fallback;
    Update_Private_INI(code);
}

void ReadSetting(int16_t code, const std::string& text) {
    const bool empty = text.empty();
    switch (code) {
        case SettingPosition: ReadPosition(code, text, MainPosition); break;
        case SettingViewerCoordinate: ReadPosition(code, text, ViewerPosition); break;
        // The fallback to the program's directory is not written back, unlike the defaults of most
        // other settings.
        case SettingDirectory: LastDirectory = empty ? rt::App::Path() : text; break;
        case SettingFull:
            if (empty) {
                Full = false;
                Update_Private_INI(code);
            } else {
                // Only -1 and 0 change the flag; with any other number Full keeps the value it
                // had.
                double v = rt::LeadingDecimal(text);
                if (v == -1) Full = true;
                else if (v == 0) Full = false;
            }
            break;
        case SettingUseFixed:
            if (empty) {
                UseFixed = 0;
                Update_Private_INI(code);
            } else {
                double v = rt::LeadingDecimal(text);
                if (v == -1) UseFixed = -1;
                else if (v == 0) UseFixed = 0;
            }
            break;
        case SettingBackColor: ReadColour(code, text, WindowBackColor, kSystemWindowColor); break;
        case SettingForeColor: ReadColour(code, text, WindowForeColor, kSystemWindowTextColor); break;
        case SettingUseApp:
            // On by default. Any number other than 0 counts as true, so "1" works as well as "-1".
            UseApp = empty ? true : rt::LeadingDecimal(text) != 0;
            if (empty) Update_Private_INI(code);
            break;
        case SettingRefreshFileList:
            Refresh_FileList = empty ? false : rt::LeadingDecimal(text) != 0;
            if (empty) Update_Private_INI(code);
            break;
        // Everything except the exact text "NO" turns this on, a missing entry included.
        // Update_Private_INI has no case for this code, so the setting is read but not written.
        case SettingDeletes: Deletes = text != "NO"; break;
        case SettingLaunches:
            if (empty) {
                LaunchCount = 0;
            } else {
                try {
                    // The addition is done in floating point, so 2147483647 + 1 does not wrap;
                    // CLng raises an error instead and the count restarts at 0. Normally "41"
                    // becomes 42.
                    LaunchCount = rt::CLng(rt::LeadingDecimal(text) + 1);
                } catch (const rt::RuntimeError&) {
                    LaunchCount = 0;  // a counter past its range starts again
                }
            }
            // Saves the new count at once; code 99 compares the file with it.
            Update_Private_INI(code);
            break;
        // Must follow code 98 in the same run, since it compares the text with the LaunchCount set
        // there. With a count of 42 the text "42" changes nothing, while an empty text sets the
        // count to -1.
        case SettingLaunchesWriteTest:
            // The counter just written must read back; anything else means the
            // program's directory cannot hold the settings file.
            if (text != rt::Format(LaunchCount, "0")) LaunchCount = -1;
            break;
    }
}

}  // namespace

// Worked out anew on each call, so a change of the data directory takes effect with the next read
// or write.
std::string CurrentSettingsFilePath() { return JoinPath(DataDirectory(), kFileName); }

// Takes the first three numbers up to their commas and the remainder as the width: "10,20,300,400"
// gives Left 10, Top 20, Height 300, Width 400. A number that does not fit raises an error
// part-way, with the earlier fields already changed.
void ParsePositionText(const std::string& text, WindowPosition& position) {
    int16_t* fields[4] = {&position.Left, &position.Top, &position.Height, &position.Width};
    std::string rest = text;
    for (int i = 0; i < 3; ++i) {
        size_t comma = rest.find(',');
        if (comma == std::string::npos) continue;
        *fields[i] = rt::CInt(rt::LeadingDecimal(rest.substr(0, comma)));
        rest = rest.substr(comma + 1);
    }
    *fields[3] = rt::CInt(rt::LeadingDecimal(rest));
}

// Must keep the field order of ParsePositionText, height before width, or the two values would be
// swapped on the next read.
std::string PositionText(const WindowPosition& p) {
    return rt::Format(p.Left, "0") + "," + rt::Format(p.Top, "0") + "," + rt::Format(p.Height, "0") + "," +
           rt::Format(p.Width, "0");
}

std::string Read_INI_String(const std::string& section, const std::string& key, const std::string& path) {
    return CurrentIniStore().Read(section, key, path);
}

void Get_Private_INI(int16_t code) {
    const char* key = KeyOf(code);
    if (!key) {
        rt::MsgBox("case not programmed");
        return;
    }
    try {
        SettingsFilePath = CurrentSettingsFilePath();
        ReadSetting(code, Read_INI_String(kSection, key, SettingsFilePath));
    } catch (const rt::RuntimeError& e) {
        // The code becomes part of the reported place, for example "Get_Private_INI98-", and so
        // tells which setting failed.
        FailUnexpected(e, "Get_Private_INI" + std::to_string(code) + "-");
    }
}

void Update_Private_INI(int16_t code) {
    std::string value;
    switch (code) {
        case SettingPosition: value = PositionText(MainPosition); break;
        case SettingViewerCoordinate: value = PositionText(ViewerPosition); break;
        case SettingDirectory: value = LastDirectory; break;
        case SettingFull: value = FlagText(Full); break;
        case SettingUseFixed: value = FlagText(UseFixed != 0); break;
        case SettingBackColor: value = rt::Format(WindowBackColor, "0"); break;
        case SettingForeColor: value = rt::Format(WindowForeColor, "0"); break;
        case SettingUseApp: value = FlagText(UseApp); break;
        case SettingRefreshFileList: value = FlagText(Refresh_FileList); break;
        case SettingLaunches: value = rt::Format(LaunchCount, "0"); break;
        // Returning here also keeps a null key from KeyOf away from the write below.
        default: return;  // 77, 99 and codes outside the table write nothing
    }
    try {
        CurrentIniStore().Write(kSection, KeyOf(code), value, CurrentSettingsFilePath());
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, "Update_Private_INI");
    }
}

}  // namespace core
