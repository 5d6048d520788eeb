// Splitting file names and paths into name, directory and extension.
#pragma once

#include <string>

namespace core {

// Finds the extension among the last characters of a name (at most four
// characters after the dot). Cuts the name before its first NUL. False for
// "", "." and "..", leaving the extension as it was.
bool SplitFileName(std::string& name, std::string& extension);

// Splits a path at its last "\" into directory (ending with that "\") and
// name, and takes the extension after the name's last dot. False for an
// empty path, leaving the outputs as they were.
bool ParsePathName(const std::string& path, std::string& name, std::string& directory, std::string& extension);

}  // namespace core
