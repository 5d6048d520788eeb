/*
 * Holds the program-wide values with their defaults and builds the version text and file paths.
 * DataDirectory depends on LaunchCount and WindowsDirectory, so start-up must set them first.
 */
#include "core/program_globals.h"

#include "platform/app.h"
#include "platform/conversions.h"

namespace core {

std::string VersionText;
std::string WindowsDirectory;
int32_t WindowsVersion = 0;
int32_t PlatformId = 0;
int32_t LaunchCount = 0;
bool MoveCopyRefresh = false;
int16_t YesNoAllAnswer = 0;
std::string FileToOpen;
std::string HelpFilePath;

std::string BuildVersionText(int major, int minor, int revision) {
    return " Version " + rt::Format(major, "0") + "." + rt::Format(minor, "0") + "." +
           rt::Format(revision, "0");
}

std::string DataDirectory() { return LaunchCount == -1 ? WindowsDirectory : rt::App::Path(); }

// An empty dir gives "\" + name, a path from the root.
std::string JoinPath(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '\\') return dir + name;
    return dir + "\\" + name;
}

}  // namespace core
