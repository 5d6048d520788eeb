#include "modules/document/host/reader_table.h"

#include <iterator>

#include "modules/common/file_types.h"

namespace wp {

namespace {

struct Row {
    int kind;
    const char* reader;    // the reader module's file name; "" for none
    const char* typeName;  // the answer of VWM_GETTYPENAME
};

// Kind 32 names the rich-text reader here, which is not delivered.
constexpr Row kRows[] = {
    {zt::ztAuto, "", ""},
    {zt::ztAscii, "ZTASCI32.DLL", "Unknown File Type"},
    {zt::ztHex, "", ""},
    {zt::ztGraphic, "", ""},
    {zt::ztIcon, "", ""},
    {zt::ztWord, "ZTWD32.DLL", "Microsoft Word"},
    {zt::ztWordPerfect, "ZTWP32.DLL", "WordPerfect"},
    {zt::ztAmiPro, "ZTAMI32.DLL", "Ami Pro"},
    {zt::ztDbase, "", ""},
    {zt::ztParadox, "", ""},
    {zt::ztLotus, "", ""},
    {zt::ztExcel, "", ""},
    {zt::ztLotusWk3, "", ""},
    {zt::ztZip, "", ""},
    {zt::ztLzh, "", ""},
    {zt::ztQuattroPro, "", ""},
    {zt::ztWave, "", ""},
    {zt::ztMetafile, "", ""},
    {zt::ztQaWindows, "ZTQAW32.DLL", "Q & A Write"},
    {zt::ztQaDos, "ZTQW32.DLL", "Q & A Write"},
    {zt::ztWorks, "ZTWPS32.DLL", "Microsoft Works"},
    {zt::ztWorksDb, "", ""},
    {zt::ztUnused, "", ""},
    {zt::ztWordPerfect6, "ZTWP632.DLL", "WordPerfect v,6"},
    {zt::ztWorks3, "", ""},
    {zt::ztExcel5, "", ""},
    {zt::ztWorks3Db, "", ""},
    {zt::ztWrite, "ZTWD32.DLL", "Windows Write"},
    {zt::ztTrueType, "", ""},
    {zt::ztExe, "", ""},
    {zt::ztPif, "", ""},
    {zt::ztGrp, "", ""},
    {zt::ztMci, "ZTRTF32.DLL", "Rich Text Format"},
    {zt::ztGeneric, "", ""},
};
static_assert(zt::RowsFollowKinds(kRows) && std::size(kRows) == zt::kFileTypeCount);

}  // namespace

const char* ReaderModuleName(int kind) { return zt::IsValidFileType(kind) ? kRows[kind].reader : ""; }

const char* DocTypeName(int kind) { return zt::IsValidFileType(kind) ? kRows[kind].typeName : ""; }

}  // namespace wp
