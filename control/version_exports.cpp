// The two routines that the program binds by name in the control's file.
#include <windows.h>

#include "control/control_version.h"

extern "C" {

__declspec(dllexport) short WINAPI ZtViewVersionOk(short major, short minor, short part3, short part4) {
    return ztview::VersionAtLeast(major, minor, part3, part4) ? -1 : 0;
}

__declspec(dllexport) void WINAPI ZtViewVersion(short* major, short* minor, short* part3, short* part4) {
    if (major) *major = ztview::kVersionMajor;
    if (minor) *minor = ztview::kVersionMinor;
    if (part3) *part3 = ztview::kVersionPart3;
    if (part4) *part4 = ztview::kVersionPart4;
}

}
