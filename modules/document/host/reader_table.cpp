#include "modules/document/host/reader_table.h"

namespace wp {

namespace {

constexpr const char* ReaderModuleNames[kReaderTableSize] = {
    "", "ZTASCI32.DLL", "", "", "", "ZTWD32.DLL", "ZTWP32.DLL", "ZTAMI32.DLL",  // 0-7
    "", "", "", "", "", "", "", "", "", "",                                      // 8-17
    "ZTQAW32.DLL", "ZTQW32.DLL", "ZTWPS32.DLL", "", "", "ZTWP632.DLL",          // 18-23
    "", "", "", "ZTWD32.DLL", "", "", "", "", "ZTRTF32.DLL", "",                // 24-33
};

constexpr const char* DocTypeNames[kTypeNameTableSize] = {
    "", "Unknown File Type", "", "", "", "Microsoft Word", "WordPerfect", "Ami Pro",  // 0-7
    "", "", "", "", "", "", "", "", "", "",                                            // 8-17
    "Q & A Write", "Q & A Write", "Microsoft Works", "", "", "WordPerfect v,6",        // 18-23
    "", "", "", "Windows Write", "", "", "", "", "Rich Text Format",                  // 24-32
};

}  // namespace

const char* ReaderModuleName(int kind) {
    return kind >= 0 && kind < kReaderTableSize ? ReaderModuleNames[kind] : "";
}

const char* DocTypeName(int kind) {
    return kind >= 0 && kind < kTypeNameTableSize ? DocTypeNames[kind] : "";
}

}  // namespace wp
