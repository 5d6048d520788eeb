// RAII owners for Win32 handles, so that no early return leaks one.
#pragma once

#include <windows.h>

#include <utility>

namespace rt {

class AutoCloseHandle {
public:
    AutoCloseHandle() = default;
    explicit AutoCloseHandle(HANDLE h) : h_(h) {}
    ~AutoCloseHandle() { Reset(); }
    AutoCloseHandle(AutoCloseHandle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    AutoCloseHandle& operator=(AutoCloseHandle&& o) noexcept {
        if (this != &o) { Reset(); h_ = std::exchange(o.h_, nullptr); }
        return *this;
    }
    AutoCloseHandle(const AutoCloseHandle&) = delete;
    AutoCloseHandle& operator=(const AutoCloseHandle&) = delete;
    bool Valid() const { return h_ && h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    void Reset(HANDLE h = nullptr) {
        if (Valid()) CloseHandle(h_);
        h_ = h;
    }
private:
    HANDLE h_ = nullptr;
};

class ScopedLibrary {
public:
    explicit ScopedLibrary(HMODULE m = nullptr) : m_(m) {}
    ~ScopedLibrary() { if (m_) FreeLibrary(m_); }
    ScopedLibrary(ScopedLibrary&& o) noexcept : m_(std::exchange(o.m_, nullptr)) {}
    ScopedLibrary& operator=(ScopedLibrary&& o) noexcept {
        if (this != &o) { if (m_) FreeLibrary(m_); m_ = std::exchange(o.m_, nullptr); }
        return *this;
    }
    ScopedLibrary(const ScopedLibrary&) = delete;
    ScopedLibrary& operator=(const ScopedLibrary&) = delete;
    HMODULE Get() const { return m_; }
    HMODULE Release() { return std::exchange(m_, nullptr); }
    explicit operator bool() const { return m_ != nullptr; }
    template <typename F> F Proc(const char* name) const {
        return m_ ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m_, name))) : nullptr;
    }
private:
    HMODULE m_;
};

template <typename T>
class ScopedGdiObj {
public:
    explicit ScopedGdiObj(T obj = nullptr) : obj_(obj) {}
    ~ScopedGdiObj() { if (obj_) DeleteObject(obj_); }
    ScopedGdiObj(const ScopedGdiObj&) = delete;
    ScopedGdiObj& operator=(const ScopedGdiObj&) = delete;
    T Get() const { return obj_; }
    void Reset(T obj = nullptr) { if (obj_) DeleteObject(obj_); obj_ = obj; }
    operator T() const { return obj_; }
private:
    T obj_;
};

class ScopedSelectObject {
public:
    ScopedSelectObject(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
    ~ScopedSelectObject() { if (old_) SelectObject(dc_, old_); }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
private:
    HDC dc_;
    HGDIOBJ old_;
};

class ScopedGlobalLock {
public:
    explicit ScopedGlobalLock(HGLOBAL h) : h_(h), p_(h ? GlobalLock(h) : nullptr) {}
    ~ScopedGlobalLock() { if (p_) GlobalUnlock(h_); }
    ScopedGlobalLock(const ScopedGlobalLock&) = delete;
    ScopedGlobalLock& operator=(const ScopedGlobalLock&) = delete;
    void* Get() const { return p_; }
    template <typename T> T* As() const { return static_cast<T*>(p_); }
private:
    HGLOBAL h_;
    void* p_;
};

class ScopedGlobal {
public:
    explicit ScopedGlobal(HGLOBAL h = nullptr) : h_(h) {}
    ~ScopedGlobal() { if (h_) GlobalFree(h_); }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;
    HGLOBAL Get() const { return h_; }
    HGLOBAL Release() { return std::exchange(h_, nullptr); }
private:
    HGLOBAL h_;
};

class ScopedClipboard {
public:
    explicit ScopedClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~ScopedClipboard() { if (open_) CloseClipboard(); }
    ScopedClipboard(const ScopedClipboard&) = delete;
    ScopedClipboard& operator=(const ScopedClipboard&) = delete;
    bool Open() const { return open_; }
private:
    bool open_;
};

class ScopedReleaseDC {
public:
    explicit ScopedReleaseDC(HWND w) : w_(w), dc_(GetDC(w)) {}
    ~ScopedReleaseDC() { if (dc_) ReleaseDC(w_, dc_); }
    ScopedReleaseDC(const ScopedReleaseDC&) = delete;
    ScopedReleaseDC& operator=(const ScopedReleaseDC&) = delete;
    HDC Get() const { return dc_; }
private:
    HWND w_;
    HDC dc_;
};

// A device context made by CreateCompatibleDC or CreateDC, deleted at the end of the scope.
class ScopedDeleteDC {
public:
    explicit ScopedDeleteDC(HDC dc) : dc_(dc) {}
    ~ScopedDeleteDC() { if (dc_) DeleteDC(dc_); }
    ScopedDeleteDC(const ScopedDeleteDC&) = delete;
    ScopedDeleteDC& operator=(const ScopedDeleteDC&) = delete;
    HDC Get() const { return dc_; }
private:
    HDC dc_;
};

class ScopedIcon {
public:
    explicit ScopedIcon(HICON icon = nullptr) : icon_(icon) {}
    ~ScopedIcon() { if (icon_) DestroyIcon(icon_); }
    ScopedIcon(const ScopedIcon&) = delete;
    ScopedIcon& operator=(const ScopedIcon&) = delete;
    HICON Get() const { return icon_; }
    void Reset(HICON icon = nullptr) {
        if (icon_) DestroyIcon(icon_);
        icon_ = icon;
    }
    explicit operator bool() const { return icon_ != nullptr; }
private:
    HICON icon_;
};

class ScopedFindHandle {
public:
    explicit ScopedFindHandle(HANDLE h) : h_(h) {}
    ~ScopedFindHandle() { if (Valid()) FindClose(h_); }
    ScopedFindHandle(const ScopedFindHandle&) = delete;
    ScopedFindHandle& operator=(const ScopedFindHandle&) = delete;
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE Get() const { return h_; }
private:
    HANDLE h_;
};

// The hourglass for the length of a scope.
class WaitCursor {
public:
    WaitCursor() : old_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(old_ ? old_ : LoadCursor(nullptr, IDC_ARROW)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
private:
    HCURSOR old_;
};

}  // namespace rt
