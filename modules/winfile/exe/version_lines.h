// The lines that a program's version resource gives: its strings in a fixed
// order, then its file type and subtype.
#pragma once

#include <string>

#include "modules/winfile/exe/exe_listing.h"
#include "modules/winfile/exe/version_source.h"

namespace exe {

// "\StringFileInfo\llllcccc\" for the language and code page of a translation.
std::string StringBlockPath(const Translation& translation);

// Lists nothing when the file has no version resource or no translation.
void ListVersionLines(const std::string& path, VersionSource& versions, const LineSink& line);

}  // namespace exe
