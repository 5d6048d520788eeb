/*
 * Where pointers are not 32 bits wide, hands out integer tokens for them and turns tokens back
 * into pointers, through one table shared by the whole process. Entries are not removed.
 */
#include "modules/common/address32.h"

#if UINTPTR_MAX != 0xFFFFFFFFu

#include <unordered_map>
#include <vector>

namespace zt {
namespace {

struct AddressTable {
    std::unordered_map<const void*, Address32> tokens;
    std::vector<void*> pointers{nullptr};  // token 0 is nullptr
};

AddressTable& Table() {
    static AddressTable table;
    return table;
}

}  // namespace

Address32 ToAddress(const void* p) {
    if (p == nullptr) return 0;
    AddressTable& t = Table();
    // The vector's size is the next free index: with slot 0 taken by nullptr, the first pointer
    // gets token 1.
    auto [it, added] = t.tokens.try_emplace(p, static_cast<Address32>(t.pointers.size()));
    if (added) t.pointers.push_back(const_cast<void*>(p));
    return it->second;
}

void* ResolveAddress(Address32 a) {
    AddressTable& t = Table();
    return a < t.pointers.size() ? t.pointers[a] : nullptr;
}

}  // namespace zt

#endif
