#include "windows/fileops/win_file_store.h"

#include <windows.h>

#include <vector>

#include "platform/runtime_error.h"
#include "platform/text.h"
#include "platform/win_handles.h"

namespace fileops {

namespace {

// Opens a file or directory for reading its information (and, with read, its bytes).
rt::AutoCloseHandle OpenExisting(const std::string& path, DWORD access) {
    return rt::AutoCloseHandle(CreateFileA(path.c_str(), access,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

std::string FullLongPath(const std::string& path) {
    char full[MAX_PATH * 2] = {};
    DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full) return path;
    char longer[MAX_PATH * 2] = {};
    n = GetLongPathNameA(full, longer, sizeof longer);
    std::string out = (n == 0 || n >= sizeof longer) ? std::string(full) : std::string(longer);
    while (out.size() > 3 && out.back() == '\\') out.pop_back();
    return out;
}

// Reads up to size bytes; the count read (short only at the end or on failure).
DWORD ReadSome(HANDLE file, std::vector<char>& buffer, DWORD size) {
    DWORD got = 0;
    if (!ReadFile(file, buffer.data(), size, &got, nullptr)) return 0;
    return got;
}

std::wstring Wide(const std::string& text) {
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(n > 0 ? static_cast<size_t>(n) : 1, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), n);
    out.resize(out.size() - 1);
    return out;
}

// The ANSI form of a path; nullopt when the code page cannot spell it.
std::optional<std::string> Ansi(const std::wstring& text) {
    BOOL lost = FALSE;
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, &lost);
    if (n <= 0 || lost) return std::nullopt;
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

// Windows refuses to write over a read-only file (Wine run as root would write over it).
bool RefusedAsReadOnly(DWORD existing, bool failIfExists) {
    return !failIfExists && existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY);
}

// The wide path in the directory that bears the source's own name; "" when the source is not there.
std::wstring NamesakePath(const std::string& source, const std::string& directory) {
    WIN32_FIND_DATAW found{};
    rt::ScopedFindHandle find(FindFirstFileW(Wide(source).c_str(), &found));
    if (!find.Valid()) return L"";
    std::wstring dir = Wide(directory);
    if (dir.empty() || dir.back() != L'\\') dir += L'\\';
    return dir + found.cFileName;
}

}  // namespace

std::optional<std::string> WinFileStore::Namesake(const std::string& source, const std::string& directory) {
    const std::wstring path = NamesakePath(source, directory);
    if (path.empty() || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    wchar_t shortPath[MAX_PATH] = {};
    DWORD n = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::nullopt;
    return Ansi(shortPath);
}

bool WinFileStore::CopyToNamesake(const std::string& source, const std::string& directory, bool failIfExists) {
    const std::wstring path = NamesakePath(source, directory);
    if (path.empty()) return false;
    if (RefusedAsReadOnly(GetFileAttributesW(path.c_str()), failIfExists)) return false;
    return CopyFileW(Wide(source).c_str(), path.c_str(), failIfExists ? TRUE : FALSE) != 0;
}

std::optional<uint32_t> WinFileStore::Attributes(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return a;
}

bool WinFileStore::SetAttributes(const std::string& path, uint32_t attributes) {
    // "Normal" stands alone: it comes back when no other bit is left.
    attributes &= ~static_cast<uint32_t>(FILE_ATTRIBUTE_NORMAL);
    return SetFileAttributesA(path.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL) != 0;
}

int WinFileStore::Delete(const std::string& path) {
    if (DeleteFileA(path.c_str())) return 0;
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND: return rt::errFileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME: return rt::errPathNotFound;
        default: return rt::errPathFileAccess;  // refused: read-only, held open, a directory
    }
}

bool WinFileStore::Copy(const std::string& from, const std::string& to, bool failIfExists) {
    if (RefusedAsReadOnly(GetFileAttributesA(to.c_str()), failIfExists)) return false;
    return CopyFileA(from.c_str(), to.c_str(), failIfExists ? TRUE : FALSE) != 0;
}

bool WinFileStore::SameFile(const std::string& a, const std::string& b) {
    rt::AutoCloseHandle fa = OpenExisting(a, 0), fb = OpenExisting(b, 0);
    if (!fa.Valid() || !fb.Valid()) return false;
    BY_HANDLE_FILE_INFORMATION ia{}, ib{};
    if (GetFileInformationByHandle(fa.Get(), &ia) && GetFileInformationByHandle(fb.Get(), &ib) &&
        (ia.nFileIndexHigh | ia.nFileIndexLow) != 0)
        return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
               ia.nFileIndexLow == ib.nFileIndexLow;
    return rt::EqualsNoCase(FullLongPath(a), FullLongPath(b));
}

bool WinFileStore::CopyMatches(const std::string& source, const std::string& target) {
    rt::AutoCloseHandle s = OpenExisting(source, GENERIC_READ), t = OpenExisting(target, GENERIC_READ);
    if (!s.Valid() || !t.Valid()) return false;
    LARGE_INTEGER sizeS{}, sizeT{};
    if (!GetFileSizeEx(s.Get(), &sizeS) || !GetFileSizeEx(t.Get(), &sizeT) || sizeS.QuadPart != sizeT.QuadPart)
        return false;
    constexpr DWORD kChunk = 1 << 16;
    std::vector<char> a(kChunk), b(kChunk);
    // Each pass reads at least one byte of what is left, so the loop ends.
    for (uint64_t left = static_cast<uint64_t>(sizeS.QuadPart); left > 0;) {
        DWORD want = left < kChunk ? static_cast<DWORD>(left) : kChunk;
        DWORD gotS = ReadSome(s.Get(), a, want), gotT = ReadSome(t.Get(), b, want);
        if (gotS == 0 || gotS != gotT || memcmp(a.data(), b.data(), gotS) != 0) return false;
        left -= gotS;
    }
    return true;
}

}  // namespace fileops
