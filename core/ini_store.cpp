/*
 * Gives the settings one current store for reading and writing profile keys. CurrentIniStore picks
 * the installed store, or the built-in one when none is set. Outside Windows the built-in store
 * reads everything as empty and drops writes.
 */
#include "core/ini_store.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace core {

namespace {

#ifdef _WIN32
class ProfileStore : public IniStore {
public:
    std::string Read(const std::string& section, const std::string& key, const std::string& path) override {
        char buf[255];
        DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buf, sizeof buf, path.c_str());
        // The count leaves out the terminator, so longer values are cut to 254 characters.
        return std::string(buf, n);
    }
    void Write(const std::string& section, const std::string& key, const std::string& value,
               const std::string& path) override {
        WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str());
    }
};
#else
class ProfileStore : public IniStore {
public:
    std::string Read(const std::string&, const std::string&, const std::string&) override { return {}; }
    void Write(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};
#endif

ProfileStore& DefaultStore() {
    static ProfileStore store;
    return store;
}

// Returns a reference so that SetIniStore can assign through it. The pointer is not owned: an
// installed store must outlive its use.
IniStore*& Installed() {
    static IniStore* store = nullptr;
    return store;
}

}  // namespace

IniStore& CurrentIniStore() { return Installed() ? *Installed() : DefaultStore(); }

IniStore* SetIniStore(IniStore* store) {
    IniStore* previous = Installed();
    Installed() = store;
    return previous;
}

}  // namespace core
