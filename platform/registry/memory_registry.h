// A registry held in memory with the control's behaviour (names compared
// without regard to case, 30002 for a missing key, the previous key kept):
// the control of the native build, and a base for scripted controls in tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry/registry_control.h"

namespace rt {

class MemoryRegistry : public RegistryControl {
public:
    MemoryRegistry();
    ~MemoryRegistry() override;

    int32_t RootKey() const override { return root_; }
    void SetRootKey(int32_t root) override;
    std::string CurrentKey() const override { return path_; }
    void SetCurrentKey(const std::string& path) override;
    int32_t SubKeyCount() override;
    std::string SubKeyName(int32_t index) override;
    std::optional<std::string> ReadValue(const std::string& name, bool asText = true) override;
    void WriteValue(const std::string& name, const std::string& data, int type, int32_t length) override;
    void CreateKey(const std::string& path) override;

    // Direct access for tests: the value stored under root and key path, or
    // nullopt; and a raw store that keeps NULs.
    std::optional<std::string> Stored(int32_t root, const std::string& path, const std::string& name) const;
    void Store(int32_t root, const std::string& path, const std::string& name, const std::string& data);

private:
    struct Key;
    Key* Find(int32_t root, const std::string& path) const;
    Key* Make(int32_t root, const std::string& path);
    Key& Current() const;

    std::map<int32_t, std::unique_ptr<Key>> roots_;
    int32_t root_ = kHKeyCurrentUser;
    std::string path_;
    Key* current_ = nullptr;
};

}  // namespace rt
