// Loading a child module from the directory that holds the host module, and
// binding its exports by name (never by ordinal).
#pragma once

#include <windows.h>

#include <string>

namespace zt {

// The directory of `module`'s file: its module file name cut after the last
// backslash (the backslash kept). "" when the name cannot be had.
std::string ModuleDirectory(HMODULE module);

// Loads `fileName` (a plain file name such as "ZtAsci32.dll") from the
// directory of `host`. Answers the module handle, or nullptr when it cannot be
// loaded; the caller frees it (rt::ScopedLibrary).
HMODULE LoadChildModule(HMODULE host, const char* fileName);

// The export `name` of `module`, as a function pointer of type F; nullptr when absent.
template <typename F>
F BindExport(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The module that holds the code calling this (a DLL's own handle without
// keeping the one DllMain received).
HMODULE ThisModule();

}  // namespace zt
