// The version resource of a program read through the platform's version
// library (GetFileVersionInfo and VerQueryValue).
#pragma once

#include <vector>

#include "modules/winfile/exe/version_source.h"

namespace winfile {

class VersionLibrarySource : public exe::VersionSource {
public:
    bool Load(const std::string& path) override;
    std::optional<exe::FixedVersion> Root() override;
    std::optional<exe::Translation> FirstTranslation() override;
    std::optional<std::string> Value(const std::string& subBlock) override;

private:
    std::vector<char> block_;
};

}  // namespace winfile
