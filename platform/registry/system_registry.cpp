#include <windows.h>

#include "platform/registry/registry_control.h"
#include "platform/runtime_error.h"

namespace rt {

namespace {

HKEY RootHandle(int32_t root) {
    switch (static_cast<uint32_t>(root)) {
        case 0x80000000u: return HKEY_CLASSES_ROOT;
        case 0x80000001u: return HKEY_CURRENT_USER;
        case 0x80000002u: return HKEY_LOCAL_MACHINE;
        case 0x80000003u: return HKEY_USERS;
        default: return nullptr;
    }
}

[[noreturn]] void RaiseFor(LONG status) {
    Raise(status == ERROR_ACCESS_DENIED ? errPermissionDenied : errRegistryNotFound);
}

class OpenKey {
public:
    OpenKey() = default;
    explicit OpenKey(HKEY h) : h_(h) {}
    ~OpenKey() { Close(); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    void Swap(OpenKey& o) { std::swap(h_, o.h_); }
    HKEY Get() const { return h_; }
    HKEY* Out() { Close(); return &h_; }
    void Close() {
        if (h_) RegCloseKey(h_);
        h_ = nullptr;
    }
private:
    HKEY h_ = nullptr;
};

class SystemRegistry final : public RegistryControl {
public:
    int32_t RootKey() const override { return root_; }

    void SetRootKey(int32_t root) override {
        if (!RootHandle(root)) Raise(errInvalidProperty);
        root_ = root;
        key_.Close();
        path_.clear();
    }

    std::string CurrentKey() const override { return path_; }

    void SetCurrentKey(const std::string& path) override {
        HKEY root = RootHandle(root_);
        std::string rel = RelativeKeyPath(path);
        OpenKey opened;
        LONG st = RegOpenKeyExA(root, rel.c_str(), 0, KEY_READ | KEY_WRITE, opened.Out());
        if (st == ERROR_ACCESS_DENIED) st = RegOpenKeyExA(root, rel.c_str(), 0, KEY_READ, opened.Out());
        if (st != ERROR_SUCCESS) RaiseFor(st);  // the previous key stays current
        key_.Swap(opened);
        path_ = path;
    }

    int32_t SubKeyCount() override {
        DWORD count = 0;
        LONG st = RegQueryInfoKeyA(Current(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
        if (st != ERROR_SUCCESS) RaiseFor(st);
        return count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(count);
    }

    std::string SubKeyName(int32_t index) override {
        if (index < 0) Raise(errInvalidCall);
        char name[256];
        DWORD len = sizeof name;
        LONG st = RegEnumKeyExA(Current(), static_cast<DWORD>(index), name, &len, nullptr, nullptr, nullptr,
                                nullptr);
        if (st != ERROR_SUCCESS) RaiseFor(st);
        return std::string(name, len);
    }

    std::optional<std::string> ReadValue(const std::string& name, bool) override {
        DWORD type = 0, size = 0;
        LONG st = RegQueryValueExA(Current(), name.c_str(), nullptr, &type, nullptr, &size);
        if (st == ERROR_FILE_NOT_FOUND) return std::nullopt;
        if (st != ERROR_SUCCESS && st != ERROR_MORE_DATA) RaiseFor(st);
        std::string data(size, '\0');
        for (int tries = 0; tries < 4; ++tries) {
            size = static_cast<DWORD>(data.size());
            st = RegQueryValueExA(Current(), name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(data.data()), &size);
            if (st == ERROR_MORE_DATA) {
                data.resize(size + 64);
                continue;
            }
            break;
        }
        if (st == ERROR_FILE_NOT_FOUND) return std::nullopt;
        if (st != ERROR_SUCCESS) RaiseFor(st);
        data.resize(size);
        if (type == REG_DWORD && size == 4) {
            DWORD v = 0;
            memcpy(&v, data.data(), 4);
            return std::to_string(v);
        }
        // A string value keeps what the system stored: its terminating NUL
        // (and any further NULs) stay for the caller to cut.
        return data;
    }

    void WriteValue(const std::string& name, const std::string& data, int type, int32_t length) override {
        if (type != kRegString) Raise(errInvalidCall);
        if (length < 0) Raise(errInvalidCall);
        std::string text = data.substr(0, static_cast<size_t>(length));
        LONG st = RegSetValueExA(Current(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1));
        if (st != ERROR_SUCCESS) RaiseFor(st);
    }

    void CreateKey(const std::string& path) override {
        OpenKey created;
        LONG st = RegCreateKeyExA(RootHandle(root_), RelativeKeyPath(path).c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                  nullptr, created.Out(), nullptr);
        if (st != ERROR_SUCCESS) RaiseFor(st);
    }

private:
    HKEY Current() const { return key_.Get() ? key_.Get() : RootHandle(root_); }

    int32_t root_ = kHKeyCurrentUser;
    OpenKey key_;
    std::string path_;
};

}  // namespace

std::unique_ptr<RegistryControl> MakeSystemRegistry() { return std::make_unique<SystemRegistry>(); }

}  // namespace rt
