/*
 * Finds the directory of a loaded module and loads another module from there by its full path, so
 * the current directory plays no part in finding it.
 */
#include "modules/common/child_modules.h"

namespace zt {

std::string ModuleDirectory(HMODULE module) {
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    // A result of MAX_PATH means the name was cut short, so no directory is answered.
    if (n == 0 || n >= MAX_PATH) return {};
    std::string dir(path, n);
    auto slash = dir.find_last_of('\\');
    if (slash == std::string::npos) return {};
    dir.resize(slash + 1);
    return dir;
}

HMODULE LoadChildModule(HMODULE host, const char* fileName) {
    if (!fileName || !*fileName) return nullptr;
    std::string dir = ModuleDirectory(host);
    if (dir.empty()) return nullptr;
    std::string path = dir + fileName;
    // The child's own dependencies are looked for beside it first.
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE m = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    // The error mode belongs to the whole process, so the caller's is put back.
    SetErrorMode(oldMode);
    return m;
}

HMODULE ThisModule() {
    HMODULE m = nullptr;
    // The function's own address identifies the module; its reference count stays unchanged, so
    // the handle must not be freed.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &m);
    return m;
}

}  // namespace zt
