// The tests' stand-in for the system's Quick View program: installed as
// "viewers\\quikview.exe" under the system directory for a test's length; it
// records its command line and its startup record's place in "ran.txt" beside it.
#pragma once

#include <windows.h>

#include <string>

namespace aview::testing {

inline std::string TestProgramDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.find_last_of('\\'));
}

inline std::string SystemDir() {
    char buffer[MAX_PATH] = {};
    GetSystemDirectoryA(buffer, MAX_PATH);
    return buffer;
}

inline std::string ReadAll(const std::string& path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "";
    char buffer[8192];
    DWORD got = 0;
    ReadFile(f, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(f);
    return std::string(buffer, got);
}

// The stand-in as the system's Quick View program, removed again when the test ends.
class StandInQuickView {
public:
    StandInQuickView() : dir_(SystemDir() + "\\viewers") {
        CreateDirectoryA(dir_.c_str(), nullptr);
        DeleteFileA(Record().c_str());
        ok_ = CopyFileA((TestProgramDir() + "\\quick_view_stand_in.exe").c_str(), Program().c_str(), FALSE) != FALSE;
    }
    ~StandInQuickView() {
        DeleteFileA(Program().c_str());
        DeleteFileA(Record().c_str());
        RemoveDirectoryA(dir_.c_str());
    }
    bool Ok() const { return ok_; }
    std::string Program() const { return dir_ + "\\quikview.exe"; }
    std::string Record() const { return dir_ + "\\ran.txt"; }
    // What the stand-in wrote: its command line, then its startup record's place.
    bool WaitForRecord(std::string& commandLine, std::string& place) const {
        for (int i = 0; i < 200; ++i) {
            std::string record = ReadAll(Record());
            size_t cut = record.rfind('\n');
            if (cut != std::string::npos) {
                commandLine = record.substr(0, cut);
                place = record.substr(cut + 1);
                return true;
            }
            Sleep(50);
        }
        return false;
    }

private:
    std::string dir_;
    bool ok_ = false;
};

}  // namespace aview::testing
