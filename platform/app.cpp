#include "platform/app.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <vector>
#endif

namespace rt {

namespace {

struct AppState {
    bool pathKnown = false;
    std::string path;
    bool versionKnown = false;
    int major = 0, minor = 0, revision = 0;
    std::function<void()> endHandler;
};

AppState& State() {
    static AppState s;
    return s;
}

#ifdef _WIN32
std::string ModulePath() {
    char buf[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    return std::string(buf, n);
}

void ReadVersionResource(AppState& s) {
    std::string exe = ModulePath();
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &ignored);
    if (size == 0) return;
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(exe.c_str(), 0, size, data.data())) return;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &len) || !info) return;
    s.major = HIWORD(info->dwFileVersionMS);
    s.minor = LOWORD(info->dwFileVersionMS);
    s.revision = LOWORD(info->dwFileVersionLS);
}
#endif

AppState& VersionState() {
    AppState& s = State();
    if (!s.versionKnown) {
        s.versionKnown = true;
#ifdef _WIN32
        ReadVersionResource(s);
#endif
    }
    return s;
}

}  // namespace

std::string App::Path() {
    AppState& s = State();
    if (!s.pathKnown) {
        s.pathKnown = true;
#ifdef _WIN32
        std::string exe = ModulePath();
        size_t slash = exe.find_last_of('\\');
        s.path = slash == std::string::npos ? std::string() : exe.substr(0, slash);
        // The root of a drive keeps its "\" (as "C:\").
        if (s.path.size() == 2 && s.path[1] == ':') s.path += '\\';
#endif
    }
    return s.path;
}

void App::SetPath(const std::string& path) {
    State().pathKnown = true;
    State().path = path;
}

int App::Major() { return VersionState().major; }
int App::Minor() { return VersionState().minor; }
int App::Revision() { return VersionState().revision; }

void App::SetVersion(int major, int minor, int revision) {
    AppState& s = State();
    s.versionKnown = true;
    s.major = major;
    s.minor = minor;
    s.revision = revision;
}

void End() {
    if (State().endHandler) State().endHandler();
#ifdef _WIN32
    ExitProcess(0);
#else
    std::_Exit(0);
#endif
}

void SetEndHandler(std::function<void()> handler) { State().endHandler = std::move(handler); }

}  // namespace rt
