/*
 * Splits names and paths by searching their characters, without asking the file system; one
 * function takes a bare name, the other a whole path.
 */
#include "core/path_names.h"

#include "platform/text.h"

namespace core {

bool SplitFileName(std::string& name, std::string& extension) {
    size_t nul = name.find('\0');
    if (nul != std::string::npos) name.resize(nul);
    if (name.empty() || name == "." || name == "..") return false;
    extension.clear();
    const size_t n = name.size();
    size_t lowest;  // 1-based
    // In "a.html" n is 6 and lowest 2, so the dot at position 2 is still found.
    if (n > 4) {
        lowest = n - 4;
    } else {
        lowest = n - 1;
        // At lowest 0 the unsigned loop below would never end.
        if (lowest == 0) return true;
    }
    for (size_t pos = n; pos >= lowest; --pos) {
        if (name[pos - 1] == '.') {
            extension = rt::Trim(name.substr(pos));
            break;
        }
    }
    return true;
}

bool ParsePathName(const std::string& path, std::string& name, std::string& directory, std::string& extension) {
    if (path.empty()) return false;
    size_t lastSlash = path.rfind('\\');
    if (lastSlash != std::string::npos) {
        directory = path.substr(0, lastSlash + 1);
        name = path.substr(lastSlash + 1);
    } else {
        directory.clear();
        name = rt::Trim(path);
    }
    extension.clear();
    // Asking the name, not the path, keeps a dot in a directory such as "C:\a.b\c" from counting.
    if (name.find('.') == std::string::npos) return true;
    size_t dot = path.rfind('.');
    extension = rt::Trim(path.substr(dot + 1));
    return true;
}

}  // namespace core
