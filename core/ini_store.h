// The profile-file services under the settings: reading and writing one key
// of one section of a file. The program uses the system's profile calls;
// tests may give their own store.
#pragma once

#include <string>

namespace core {

class IniStore {
public:
    virtual ~IniStore() = default;
    // The value's text, at most 254 characters; "" when the key is missing or empty.
    virtual std::string Read(const std::string& section, const std::string& key, const std::string& path) = 0;
    // Failures are silent, as the profile services' are.
    virtual void Write(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& path) = 0;
};

// The store in use (the system's profile services in the Windows build).
IniStore& CurrentIniStore();
// Replaces the store; nullptr restores the default. Returns the previous one.
IniStore* SetIniStore(IniStore* store);

}  // namespace core
