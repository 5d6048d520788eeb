// The viewer control's own version, which ZtViewVersion reports.
#pragma once

namespace ztview {

constexpr short kVersionMajor = 2;
constexpr short kVersionMinor = 0;
constexpr short kVersionPart3 = 0;
constexpr short kVersionPart4 = 51;

// True when this control is at least the version asked for (compared part by part).
constexpr bool VersionAtLeast(int major, int minor, int part3, int part4) {
    const int mine[4] = {kVersionMajor, kVersionMinor, kVersionPart3, kVersionPart4};
    const int asked[4] = {major, minor, part3, part4};
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != asked[i]) return mine[i] > asked[i];
    }
    return true;
}

}  // namespace ztview
