// Program-wide values that start-up sets and every other procedure reads.
#pragma once

#include <cstdint>
#include <string>

namespace core {

inline const std::string CRLF = "\r\n";
inline const std::string DoubleCRLF = "\r\n\r\n";
inline const std::string ErrorTextJoin = " is: \n\n";

extern std::string VersionText;       // " Version 2.1.7", with its leading blank
extern std::string WindowsDirectory;  // as the system gives it; "" until start-up asks
extern int32_t WindowsVersion;        // major * 100 + minor; 0 until start-up asks
extern int32_t PlatformId;            // 1 Windows 95, 2 Windows NT; 0 until start-up asks
extern int32_t LaunchCount;           // -1 marks Windows-directory mode
extern bool MoveCopyRefresh;
// The button last pressed in the question window YesNoAll: 0 Yes, 1 Yes to All, 2 No, 3 Cancel.
extern int16_t YesNoAllAnswer;
extern std::string FileToOpen;
extern std::string HelpFilePath;

// " Version " and the major, minor and revision numbers, each with the format "0".
std::string BuildVersionText(int major, int minor, int revision);

// The directory that holds the settings file and the error log: the Windows
// directory in Windows-directory mode, the program's directory otherwise.
std::string DataDirectory();

// dir + "\" + name, without doubling a "\" that dir already ends with.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace core
