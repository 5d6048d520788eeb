// The file-type catalogue: `Class1` entries keyed by the extension without
// its dot, keys compared without regard to case, in the order added.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace core {

class Class1 {
public:
    std::string FileAssociation;  // the description shown; never empty in the catalogue
    std::string FileExt;          // the extension as it was added
};

class RegCollection {
public:
    // Error 457 when the key is present (without regard to case).
    void Add(const Class1& item, const std::string& key);
    // nullptr when the key is missing.
    const Class1* Find(const std::string& key) const;
    // Error 5 when the key is missing.
    const Class1& Item(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // By position from 1, as the collection counted.
    const Class1& Item(int32_t position) const;
    // Empties the catalogue (tests; the program never clears it).
    void Clear();

private:
    std::vector<Class1> items_;
    std::unordered_map<std::string, size_t> index_;  // upper-case key -> position
};

// The program's one catalogue, created empty on first use.
RegCollection& Reg_Collection();

}  // namespace core
