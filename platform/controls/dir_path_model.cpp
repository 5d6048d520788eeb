#include "platform/controls/dir_path_model.h"

#include <cctype>

namespace rt {

namespace {
bool HasDriveColon(const std::string& s) {
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}
}  // namespace

std::vector<std::string> DirectoryLevels(const std::string& path) {
    std::vector<std::string> levels;
    std::string p = NormalDirectoryPath(path);
    if (p.empty()) return levels;
    size_t start = 0;
    if (HasDriveColon(p)) {
        levels.push_back(p.substr(0, 2) + "\\");
        start = p.size() > 2 && p[2] == '\\' ? 3 : 2;
    } else if (p.rfind("\\\\", 0) == 0) {
        // \\server\share counts as one root.
        size_t share = p.find('\\', 2);
        size_t end = share == std::string::npos ? std::string::npos : p.find('\\', share + 1);
        levels.push_back(end == std::string::npos ? p : p.substr(0, end));
        if (end == std::string::npos) return levels;
        start = end + 1;
    }
    while (start < p.size()) {
        size_t slash = p.find('\\', start);
        std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) levels.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return levels;
}

std::string PathOfLevels(const std::vector<std::string>& levels, size_t count) {
    std::string path;
    for (size_t i = 0; i < count && i < levels.size(); ++i) {
        if (i == 0) {
            path = levels[0];
        } else {
            if (path.empty() || path.back() != '\\') path += '\\';
            path += levels[i];
        }
    }
    return path;
}

std::string NormalDirectoryPath(const std::string& path) {
    std::string p = path;
    for (char& c : p) {
        if (c == '/') c = '\\';
    }
    if (HasDriveColon(p)) p[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
    while (p.size() > 1 && p.back() == '\\' && !(p.size() == 3 && HasDriveColon(p))) p.pop_back();
    if (p.size() == 2 && HasDriveColon(p)) p += '\\';
    return p;
}

bool IsDriveOnly(const std::string& text) {
    if (!HasDriveColon(text)) return false;
    return text.size() == 2 || text[2] == ' ';
}

}  // namespace rt
