/*
 * Decides from the attribute bits alone whether a directory entry is listed, and orders names by
 * their UCase form.
 */
#include "platform/controls/file_list_model.h"

#include <algorithm>

#include "platform/text.h"

namespace rt {

namespace {
constexpr uint32_t kReadOnly = 0x1, kHidden = 0x2, kSystem = 0x4, kDirectory = 0x10, kArchive = 0x20;
}  // namespace

bool FileListShows(uint32_t attributes, const FileListFilter& filter) {
    if (attributes & kDirectory) return false;
    if ((attributes & kHidden) && !filter.Hidden) return false;
    if ((attributes & kSystem) && !filter.System) return false;
    // One requested bit is enough: a file that is both read-only and archive (0x21) still shows
    // with ReadOnly off while Archive is on.
    if ((attributes & kReadOnly) && filter.ReadOnly) return true;
    if ((attributes & kArchive) && filter.Archive) return true;
    if (attributes & (kHidden | kSystem)) return true;  // asked for by their own property
    return !(attributes & (kReadOnly | kArchive)) && filter.Normal;
}

void SortFileNames(std::vector<std::string>& names) {
    // The stable sort leaves names that differ in letter case alone in their incoming order.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return UCase(a) < UCase(b); });
}

}  // namespace rt
