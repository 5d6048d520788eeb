/*
 * Makes uniquely named scratch directories for tests, reads and writes files in them, and removes
 * whole trees. Paths are kept as ANSI strings; removal and WriteWideFile convert them to wide ones
 * first. Most failures are not reported, so a test notices them by what it then reads or finds.
 */
#include "temp_dir.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace {
// The length -1 makes the count include the terminating null, which the final resize drops: "abc"
// gives 4, then 3 characters. A failed conversion gives an empty string.
std::wstring Wide(const std::string& ansi) {
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::wstring w(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, w.data(), n);
    w.resize(w.size() - 1);
    return w;
}

// By wide names, so that files whose names the code page cannot spell go too.
void RemoveWideTree(const std::wstring& dir) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            // Following these two entries would recurse without end or climb out into the parent
            // directory.
            if (name == L"." || name == L"..") continue;
            std::wstring full = dir + L"\\" + name;
            // A read-only file cannot be deleted, so its flags are cleared first.
            SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveWideTree(full);
            else DeleteFileW(full.c_str());
        } while (FindNextFileW(h, &fd));
        // An open search handle would keep the directory in use and make its removal below fail.
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}
}  // namespace

void RemoveTree(const std::string& dir) { RemoveWideTree(Wide(dir)); }

TempDir::TempDir() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    static int counter = 0;
    // A name that is already taken, perhaps left by an earlier process with the same id, makes the
    // loop go on to the next number.
    for (;;) {
        path_ = std::string(base) + "tarvel-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++counter);
        if (CreateDirectoryA(path_.c_str(), nullptr)) break;
    }
}

TempDir::~TempDir() { RemoveTree(path_); }

// A file that cannot be opened reads as "". Binary mode keeps each \r\n as it is on disk.
std::string TempDir::ReadFile(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void TempDir::WriteFile(const std::string& name, const std::string& contents) const {
    std::ofstream(File(name), std::ios::binary) << contents;
}

std::string TempDir::MakeDir(const std::string& name) const {
    CreateDirectoryA(File(name).c_str(), nullptr);
    return File(name);
}

std::wstring TempDir::WriteWideFile(const std::wstring& name, const std::string& contents) const {
    std::wstring full = Wide(path_) + L"\\" + name;
    HANDLE h = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(h, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
        CloseHandle(h);
    }
    return full;
}
