// The name lists of a PE program: the exported names and the imported
// module names, found through the data directories whatever the sections
// holding them are called.
#pragma once

#include <string>
#include <vector>

#include "modules/winfile/exe/pe_image.h"

namespace exe {

constexpr std::size_t kMaxImportedModules = 1024;

// The names of the export directory's name table (its NumberOfNames names;
// exports by ordinal only have none).
std::vector<std::string> GetExportedNames(const PeImage& image);

// The module name of every import descriptor, up to the one whose name or
// first-thunk address is 0, at most kMaxImportedModules of them.
std::vector<std::string> GetImportedModuleNames(const PeImage& image);

}  // namespace exe
