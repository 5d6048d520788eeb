// ztFileType, the file-kind number that names a file type throughout the
// system, and ViewClassNames, the view window class for each kind.
#pragma once

#include <cstddef>

namespace zt {

enum ztFileType : short {
    ztAuto = 0,             // automatic detection
    ztAscii = 1,            // ASCII text
    ztHex = 2,              // hexadecimal dump
    ztGraphic = 3,
    ztIcon = 4,
    ztWord = 5,             // Word document
    ztWordPerfect = 6,      // WordPerfect 5
    ztAmiPro = 7,
    ztDbase = 8,
    ztParadox = 9,
    ztLotus = 10,           // Lotus 1-2-3 WK1/WKS
    ztExcel = 11,
    ztLotusWk3 = 12,        // Lotus WK3/WK4
    ztZip = 13,
    ztLzh = 14,
    ztQuattroPro = 15,      // Quattro Pro for Windows
    ztWave = 16,            // wave sound
    ztMetafile = 17,        // Windows metafile
    ztQaWindows = 18,       // Q&A for Windows
    ztQaDos = 19,           // Q&A for DOS
    ztWorks = 20,           // Works document
    ztWorksDb = 21,         // Works database
    ztUnused = 22,          // not offered
    ztWordPerfect6 = 23,
    ztWorks3 = 24,
    ztExcel5 = 25,
    ztWorks3Db = 26,        // Works 3 database
    ztWrite = 27,           // Write document
    ztTrueType = 28,        // TrueType font
    ztExe = 29,             // program (EXE)
    ztPif = 30,             // program information file
    ztGrp = 31,             // program group file
    ztMci = 32,             // MCI media file
    ztGeneric = 33,
};

constexpr int kFileTypeCount = 34;

constexpr bool IsValidFileType(int kind) { return kind >= 0 && kind < kFileTypeCount; }

// The window class names indexed by ztFileType.
inline constexpr const char* ViewClassNames[kFileTypeCount] = {
    "*Auto*",      "ZTVWPRO32",  "ZTVHEX32",    "ZTVGRAPH32",  "ZTVICON32",   // 0-4
    "ZTVWPRO32",   "ZTVWPRO32",  "ZTVWPRO32",   "ZTVDBASE32",  "ZTVDBASE32",  // 5-9
    "ZTVSPRED32",  "ZTVSPRED32", "ZTVSPRED32",  "ZTVCOMP32",   "ZTVCOMP32",   // 10-14
    "ZTVSPRED32",  "ZTVWAV32",   "ZTVWMF32",    "ZTVWPRO32",   "ZTVWPRO32",   // 15-19
    "ZTVWPRO32",   "ZTVDBASE32", "ZTVFILT32",   "ZTVWPRO32",   "ZTVSPRED32",  // 20-24
    "ZTVSPRED32",  "ZTVDBASE32", "ZTVWPRO32",   "ZTVTTFNT32",  "ZTVMWIN32",   // 25-29
    "ZTVMWIN32",   "ZTVMWIN32",  "ZTMCI32",     "ZTGENERIC32",                // 30-33
};

// The class name for a kind; "" for a number outside the table.
constexpr const char* ViewClassName(int kind) {
    return IsValidFileType(kind) ? ViewClassNames[kind] : "";
}

}  // namespace zt
