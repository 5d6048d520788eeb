// Opening a file with its own program: program files are started, shortcuts
// go to the shell, other files to the program associated with their type (a
// running Microsoft Word opens its documents itself).
#pragma once

#include <string>

#include "core/launch/launch_services.h"

namespace core {

// file: the full path, trailing blanks removed. Answers its own errors;
// an unexpected one is reported and ends the program.
void Launcher(const std::string& file, LaunchServices& services);

#ifdef _WIN32
// With the system's services.
void Launcher(const std::string& file);
#endif

inline constexpr const char* kNotLaunchableMessage = "This is not a program or document which can be launched.";
inline constexpr const char* kNotLaunchableTitle = "Tarvel 32 Message";

}  // namespace core
