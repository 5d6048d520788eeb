// The texts and searches of start-up that need no window: the missing-library
// and old-control messages, the help-file search along the program's
// directory and "PATH", and the command line as the file to open.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace core {

// The libraries that must load before anything else runs. The build links its
// own run time statically, so only the system's C run-time libraries that
// every Windows (and Wine) carries are asked for.
const std::vector<std::string>& SupportLibraries();

// "The file X is required to run this application.  It cannot be found ...".
std::string MissingLibraryMessage(const std::string& library);
constexpr const char* kMissingLibraryTitle = "Needed File Missing...";

// "[2.0049]" for 2, 0, 0, 49: each number with the format "0", nothing
// between the second, third and fourth.
std::string FoundControlVersionText(int major, int minor, int part3, int part4);
// The whole message for a viewer control older than 2.0051.
std::string OldControlMessage(const std::string& foundVersion);

std::string HelpFileMissingMessage();
constexpr const char* kHelpFileName = "Tarvel32.HLP";

// Looks for the help file in the program's directory, then in each entry of
// the path list in order (an empty entry included). Returns the directory
// (ending in "\") where it was found, or "" when nowhere.
std::string FindHelpFileDirectory(const std::string& programDirectory, const std::string& pathList,
                                  const std::function<bool(const std::string&)>& fileExists);

// The command line as the file to open: a file name in double quotes (as
// Windows passes a path with blanks) loses its quotes and keeps what follows
// (" /M"); a relative name is taken against the current directory. An empty
// line stays empty.
std::string CommandLineFilePath(const std::string& commandLine, const std::string& currentDirectory);

// A Boolean read from a text as the run time converted it: "True", "False"
// (any case) or a number, nonzero meaning True; anything else raises 13.
bool BooleanFromText(const std::string& text);

}  // namespace core
