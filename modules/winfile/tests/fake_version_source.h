// A version resource answered from a table, for the listing tests.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "modules/winfile/exe/version_source.h"

namespace exe_test {

// Each answer is set on its own: root, translation and values are returned even when present is
// false, so a caller that ignores a failed Load gets caught.
class FakeVersionSource : public exe::VersionSource {
public:
    bool present = false;
    std::optional<exe::FixedVersion> root;
    std::optional<exe::Translation> translation;
    std::map<std::string, std::string> values;  // full sub-block path -> value
    std::string loadedPath;

    // Records the path even when it fails, so a test can tell whether a version was asked for.
    bool Load(const std::string& path) override { loadedPath = path; return present; }
    std::optional<exe::FixedVersion> Root() override { return root; }
    std::optional<exe::Translation> FirstTranslation() override { return translation; }
    // A missing key gives nullopt, a stored empty string gives an empty value.
    std::optional<std::string> Value(const std::string& subBlock) override {
        const auto it = values.find(subBlock);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace exe_test
