// The path arithmetic of the directory list: the levels from a drive's root
// down to the current directory, and the path of each level.
#pragma once

#include <string>
#include <vector>

namespace rt {

// "C:\a\b" gives "C:\", "a", "b"; "C:\" gives "C:\" alone. A trailing "\"
// adds no level.
std::vector<std::string> DirectoryLevels(const std::string& path);

// The path of the first count levels: "C:\", "C:\a", "C:\a\b".
std::string PathOfLevels(const std::vector<std::string>& levels, size_t count);

// A directory's path as the list gives it: no trailing "\" except at a root
// ("C:\"), the drive letter in capitals.
std::string NormalDirectoryPath(const std::string& path);

// True when a text names a drive only: "c:", "C:" or a drive list's "c: [label]".
bool IsDriveOnly(const std::string& text);

}  // namespace rt
