// The corpus folders of the document kinds and the reader of each, and the
// files of a folder (Windows tests).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "modules/common/file_types.h"

namespace readertest {

struct KindFolder {
    const char* folder;
    int kind;
    const char* reader;
};

inline constexpr KindFolder kCorpusKinds[] = {
    {"txt", zt::ztAscii, "ZtAsci32.dll"},       {"doc", zt::ztWord, "ZtWd32.dll"},
    {"wri", zt::ztWrite, "ZtWd32.dll"},         {"wp5", zt::ztWordPerfect, "ZtWp32.dll"},
    {"wp6", zt::ztWordPerfect6, "ZtWp632.dll"}, {"sam", zt::ztAmiPro, "ZtAmi32.dll"},
    {"wps", zt::ztWorks, "ZtWps32.dll"},
};

// The corpus files of a folder and of its malformed/ sub-folder, as Wine paths.
inline std::vector<std::string> CorpusFilesOf(const std::string& folder) {
    std::vector<std::string> out;
    for (const std::string& dir : {folder, folder + "\\malformed"}) {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) continue;
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(dir + "\\" + fd.cFileName);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    return out;
}

}  // namespace readertest
