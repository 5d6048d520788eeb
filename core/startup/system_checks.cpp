// The support libraries and the Windows version.
#include "core/program_globals.h"
#include "core/startup/startup.h"
#include "core/startup/startup_texts.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/win_handles.h"

namespace core {

void CheckSupportLibraries() {
    for (const std::string& name : SupportLibraries()) {
        rt::ScopedLibrary library(LoadLibraryExA(name.c_str(), nullptr, 0));
        if (!library) {
            rt::MsgBox(MissingLibraryMessage(name), rt::vbCritical, kMissingLibraryTitle);
            rt::End();
        }
    }
}

int32_t GetWindowsVersion() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;  // 148 bytes, the single-byte form
    GetVersionExA(&info);
    PlatformId = static_cast<int32_t>(info.dwPlatformId);
    return static_cast<int32_t>(info.dwMajorVersion * 100 + info.dwMinorVersion);
}

}  // namespace core
