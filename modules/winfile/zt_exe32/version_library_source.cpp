#include "modules/winfile/zt_exe32/version_library_source.h"

#include <windows.h>

#include <cstring>

namespace winfile {

bool VersionLibrarySource::Load(const std::string& path) {
    block_.clear();
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return false;
    block_.assign(size, 0);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, block_.data())) {
        block_.clear();
        return false;
    }
    return true;
}

std::optional<exe::FixedVersion> VersionLibrarySource::Root() {
    void* data = nullptr;
    UINT length = 0;
    if (block_.empty() || !VerQueryValueA(block_.data(), "\\", &data, &length) || !data ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(data);
    return exe::FixedVersion{fixed->dwFileVersionMS,    fixed->dwFileVersionLS, fixed->dwProductVersionMS,
                             fixed->dwProductVersionLS, fixed->dwFileType,      fixed->dwFileSubtype};
}

std::optional<exe::Translation> VersionLibrarySource::FirstTranslation() {
    void* data = nullptr;
    UINT length = 0;
    if (block_.empty() || !VerQueryValueA(block_.data(), "\\VarFileInfo\\Translation", &data, &length) || !data ||
        length < 2 * sizeof(WORD)) {
        return std::nullopt;
    }
    const auto* words = static_cast<const WORD*>(data);
    return exe::Translation{words[0], words[1]};
}

std::optional<std::string> VersionLibrarySource::Value(const std::string& subBlock) {
    void* data = nullptr;
    UINT length = 0;
    if (block_.empty() || !VerQueryValueA(block_.data(), subBlock.c_str(), &data, &length) || !data) {
        return std::nullopt;
    }
    const char* text = static_cast<const char*>(data);
    return std::string(text, strnlen(text, length));
}

}  // namespace winfile
