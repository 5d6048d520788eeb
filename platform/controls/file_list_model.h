// Which directory entries the file list box shows, by their attributes, and
// in which order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// The list's attribute properties, with their design defaults: hidden and
// system files are left out, every other file is shown.
struct FileListFilter {
    bool Archive = true;
    bool Hidden = false;
    bool Normal = true;
    bool ReadOnly = true;
    bool System = false;
};

// Directories never; hidden and system files only when asked for; any other
// file when its read-only or archive bit is asked for, or it has neither and
// Normal is on.
bool FileListShows(uint32_t attributes, const FileListFilter& filter);

// Names in the list's order: letter case ignored.
void SortFileNames(std::vector<std::string>& names);

}  // namespace rt
