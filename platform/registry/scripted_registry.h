// A registry in memory whose members can be made to fail, for tests of the
// procedures over the registry control (failures that the system's
// registry cannot be made to give on demand).
#pragma once

#include <functional>
#include <string>

#include "platform/registry/memory_registry.h"

namespace rt {

class ScriptedRegistry : public MemoryRegistry {
public:
    // Each runs before the member it names and may raise.
    std::function<void(const std::string& path)> onSelect, onCreate;
    std::function<void(const std::string& name)> onRead;
    int reads = 0;

    void SetCurrentKey(const std::string& path) override {
        if (onSelect) onSelect(path);
        MemoryRegistry::SetCurrentKey(path);
    }
    void CreateKey(const std::string& path) override {
        if (onCreate) onCreate(path);
        MemoryRegistry::CreateKey(path);
    }
    std::optional<std::string> ReadValue(const std::string& name, bool asText = true) override {
        ++reads;
        if (onRead) onRead(name);
        return MemoryRegistry::ReadValue(name, asText);
    }
};

}  // namespace rt
