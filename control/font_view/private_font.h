// A font file's bytes handed to GDI for this process alone
// (AddFontMemResourceEx): never installed, never enumerable by other
// programs, and taken back (RemoveFontMemResourceEx) when the holder goes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <utility>

namespace ztview {

class PrivateFont {
public:
    PrivateFont() = default;
    ~PrivateFont() { Reset(); }
    PrivateFont(PrivateFont&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    PrivateFont& operator=(PrivateFont&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    PrivateFont(const PrivateFont&) = delete;
    PrivateFont& operator=(const PrivateFont&) = delete;

    // Loads the bytes (GDI keeps its own copy); empty when GDI refuses them.
    static PrivateFont Load(std::span<const std::uint8_t> bytes) {
        PrivateFont font;
        DWORD faces = 0;
        if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return font;
        font.handle_ = AddFontMemResourceEx(const_cast<std::uint8_t*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                                            nullptr, &faces);
        if (font.handle_ && faces == 0) font.Reset();
        return font;
    }

    bool Loaded() const { return handle_ != nullptr; }
    void Reset() {
        if (handle_) RemoveFontMemResourceEx(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

}  // namespace ztview
