#include "windows/fileops/tests/held_file.h"

namespace fileops_test {

HeldFile::HeldFile(const std::string& path, const char* share) {
    static int counter = 0;
    const std::string tag = "tarvel-hold-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    ready_ = CreateEventA(nullptr, TRUE, FALSE, (tag + "-ready").c_str());
    release_ = CreateEventA(nullptr, TRUE, FALSE, (tag + "-release").c_str());
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string exe = self;
    exe = exe.substr(0, exe.rfind('\\') + 1) + "hold_file.exe";
    std::string line = "\"" + exe + "\" \"" + path + "\" " + share + " " + tag + "-ready " + tag + "-release";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_))
        return;
    HANDLE waits[2] = {ready_, process_.hProcess};
    holding_ = WaitForMultipleObjects(2, waits, FALSE, 30000) == WAIT_OBJECT_0;
}

HeldFile::~HeldFile() {
    if (release_) SetEvent(release_);
    if (process_.hProcess) {
        WaitForSingleObject(process_.hProcess, 30000);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    if (ready_) CloseHandle(ready_);
    if (release_) CloseHandle(release_);
}

}  // namespace fileops_test
