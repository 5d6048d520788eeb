// ztFileType, the file-kind number that names a file type throughout the
// system, and ViewClassNames, the view window class for each kind. The kinds
// are named here once; the other tables by kind (the reader table, the kind
// captions, the forced formats, the control's routes) write rows that name
// their kind, and RowsFollowKinds / RowsNameKinds check them at compile time.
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
static_assert(kFileTypeCount == ztGeneric + 1);

constexpr bool IsValidFileType(int kind) { return kind >= 0 && kind < kFileTypeCount; }

// Whether rows 0 .. N-1 of a table by kind name kinds 0 .. N-1 (each row has
// a member `kind`), and N is no more than the number of kinds.
template <class Row, std::size_t N>
constexpr bool RowsFollowKinds(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<int>(rows[i].kind) != static_cast<int>(i)) return false;
    return N <= static_cast<std::size_t>(kFileTypeCount);
}

// Whether every row of a table names a kind of the list.
template <class Row, std::size_t N>
constexpr bool RowsNameKinds(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (!IsValidFileType(static_cast<int>(rows[i].kind))) return false;
    return true;
}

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

static_assert([] {
    for (const char* name : ViewClassNames)
        if (name == nullptr) return false;
    return true;
}(), "a class name for every kind");

// The class name for a kind; "" for a number outside the table.
constexpr const char* ViewClassName(int kind) {
    return IsValidFileType(kind) ? ViewClassNames[kind] : "";
}

}  // namespace zt
