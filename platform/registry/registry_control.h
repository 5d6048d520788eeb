// The registry control: one root and one current key at a time, shared by
// every caller, with the members the program uses. Errors: 30002 when a key
// or value cannot be found (selecting a missing key keeps the previous
// current key), 70 when the system refuses access.
//
// RegistryControl is the interface (tests put a scripted control in its
// place); SystemRegistry is the control over the system's registry calls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace rt {

constexpr int32_t kHKeyClassesRoot = static_cast<int32_t>(0x80000000u);
constexpr int32_t kHKeyCurrentUser = static_cast<int32_t>(0x80000001u);
constexpr int kRegString = 1;  // WriteValue's type for a string value

class RegistryControl {
public:
    virtual ~RegistryControl() = default;
    virtual int32_t RootKey() const = 0;
    // Selects a root; the current key becomes the root itself.
    virtual void SetRootKey(int32_t root) = 0;
    virtual std::string CurrentKey() const = 0;
    // A key path below the root ("\A\B"; "\" or "" is the root itself).
    virtual void SetCurrentKey(const std::string& path) = 0;
    virtual int32_t SubKeyCount() = 0;
    virtual std::string SubKeyName(int32_t index) = 0;
    // The value's text (as stored, NULs at its end included); "" names the
    // key's default value; nullopt (Null) when the value is absent.
    virtual std::optional<std::string> ReadValue(const std::string& name, bool asText = true) = 0;
    // Writes the first `length` characters of data as a value of the type.
    virtual void WriteValue(const std::string& name, const std::string& data, int type, int32_t length) = 0;
    // Creates the key path below the root, with the keys above it.
    virtual void CreateKey(const std::string& path) = 0;
};

// The control over the system's registry (the Windows build).
std::unique_ptr<RegistryControl> MakeSystemRegistry();

// A key path as the system takes it: without leading "\" characters.
std::string RelativeKeyPath(const std::string& path);

}  // namespace rt
