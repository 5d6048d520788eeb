#include "platform/registry/memory_registry.h"

#include "platform/runtime_error.h"
#include "platform/text.h"

namespace rt {

struct MemoryRegistry::Key {
    // Subkeys and values in the order they were made; names compare without case.
    std::vector<std::pair<std::string, std::unique_ptr<Key>>> subkeys;
    std::vector<std::pair<std::string, std::string>> values;

    Key* Child(const std::string& name) const {
        for (const auto& [n, k] : subkeys)
            if (EqualsNoCase(n, name)) return k.get();
        return nullptr;
    }
};

namespace {
std::vector<std::string> PartsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::string rel = RelativeKeyPath(path);
    size_t start = 0;
    while (start <= rel.size() && !rel.empty()) {
        size_t end = rel.find('\\', start);
        if (end == std::string::npos) end = rel.size();
        if (end > start) parts.push_back(rel.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}
}  // namespace

MemoryRegistry::MemoryRegistry() {
    roots_[kHKeyClassesRoot] = std::make_unique<Key>();
    roots_[kHKeyCurrentUser] = std::make_unique<Key>();
    current_ = roots_[root_].get();
}

MemoryRegistry::~MemoryRegistry() = default;

void MemoryRegistry::SetRootKey(int32_t root) {
    if (!roots_.count(root)) Raise(errInvalidProperty);
    root_ = root;
    path_.clear();
    current_ = roots_[root].get();
}

MemoryRegistry::Key* MemoryRegistry::Find(int32_t root, const std::string& path) const {
    auto it = roots_.find(root);
    if (it == roots_.end()) return nullptr;
    Key* k = it->second.get();
    for (const auto& part : PartsOf(path)) {
        k = k->Child(part);
        if (!k) return nullptr;
    }
    return k;
}

MemoryRegistry::Key* MemoryRegistry::Make(int32_t root, const std::string& path) {
    Key* k = roots_.at(root).get();
    for (const auto& part : PartsOf(path)) {
        Key* next = k->Child(part);
        if (!next) {
            k->subkeys.emplace_back(part, std::make_unique<Key>());
            next = k->subkeys.back().second.get();
        }
        k = next;
    }
    return k;
}

MemoryRegistry::Key& MemoryRegistry::Current() const { return *current_; }

void MemoryRegistry::SetCurrentKey(const std::string& path) {
    Key* k = Find(root_, path);
    if (!k) Raise(errRegistryNotFound);
    current_ = k;
    path_ = path;
}

int32_t MemoryRegistry::SubKeyCount() { return static_cast<int32_t>(Current().subkeys.size()); }

std::string MemoryRegistry::SubKeyName(int32_t index) {
    if (index < 0 || index >= SubKeyCount()) Raise(errRegistryNotFound);
    return Current().subkeys[static_cast<size_t>(index)].first;
}

std::optional<std::string> MemoryRegistry::ReadValue(const std::string& name, bool) {
    for (const auto& [n, v] : Current().values)
        if (EqualsNoCase(n, name)) return v;
    return std::nullopt;
}

void MemoryRegistry::WriteValue(const std::string& name, const std::string& data, int type, int32_t length) {
    if (type != kRegString || length < 0) Raise(errInvalidCall);
    std::string text = data.substr(0, static_cast<size_t>(length)) + std::string(1, '\0');
    for (auto& [n, v] : Current().values)
        if (EqualsNoCase(n, name)) {
            v = text;
            return;
        }
    Current().values.emplace_back(name, text);
}

void MemoryRegistry::CreateKey(const std::string& path) { Make(root_, path); }

std::optional<std::string> MemoryRegistry::Stored(int32_t root, const std::string& path,
                                                  const std::string& name) const {
    Key* k = Find(root, path);
    if (!k) return std::nullopt;
    for (const auto& [n, v] : k->values)
        if (EqualsNoCase(n, name)) return v;
    return std::nullopt;
}

void MemoryRegistry::Store(int32_t root, const std::string& path, const std::string& name, const std::string& data) {
    Key* k = Make(root, path);
    for (auto& [n, v] : k->values)
        if (EqualsNoCase(n, name)) {
            v = data;
            return;
        }
    k->values.emplace_back(name, data);
}

}  // namespace rt
