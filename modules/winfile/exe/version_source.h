// What the listing asks of a program's version resource. The program reads
// it through the platform's version library; tests answer from a table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace exe {

// The fields of the fixed version information that the listing shows.
struct FixedVersion {
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
};

// The first entry of "\VarFileInfo\Translation": two u16 values, the
// language first and the code page second.
struct Translation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
};

class VersionSource {
public:
    virtual ~VersionSource() = default;
    // Reads the version resource of the file; false when it has none.
    virtual bool Load(const std::string& path) = 0;
    virtual std::optional<FixedVersion> Root() = 0;
    virtual std::optional<Translation> FirstTranslation() = 0;
    // The string value at a full sub-block path ("\StringFileInfo\...\Key").
    virtual std::optional<std::string> Value(const std::string& subBlock) = 0;
};

}  // namespace exe
