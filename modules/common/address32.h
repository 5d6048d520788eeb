// 32-bit addresses inside the shared worksheet records.
//
// In the 32-bit Windows build an address is the pointer itself. The native
// (64-bit) build, which runs the same reading code under the sanitizers, hands
// out a 32-bit token per pointer instead, so the records keep their layout.
#pragma once

#include <cstdint>

namespace zt {

using Address32 = std::uint32_t;

#if UINTPTR_MAX == 0xFFFFFFFFu

inline Address32 ToAddress(const void* p) {
    return static_cast<Address32>(reinterpret_cast<std::uintptr_t>(p));
}
inline void* ResolveAddress(Address32 a) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(a));
}

#else

Address32 ToAddress(const void* p);  // 0 for nullptr; the same token for the same pointer
void* ResolveAddress(Address32 a);   // nullptr for 0 or an unknown token

#endif

template <class T>
T* FromAddress(Address32 a) {
    return static_cast<T*>(ResolveAddress(a));
}

}  // namespace zt
