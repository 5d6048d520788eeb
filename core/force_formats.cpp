/*
 * Copies a constant table of file kinds and their descriptions into the global ForceFormats.
 * LoadForceFormats must run before the table is used: until then the codes are 0 and the
 * descriptions empty. Running it again writes the same values.
 */
#include "core/force_formats.h"

#include <iterator>

#include "modules/common/file_types.h"

namespace core {

ForceFormatTable ForceFormats;

namespace {
struct Row {
    int16_t kind;
    const char* description;
};

// The position of a row becomes its index in both arrays, so moving a row changes the order of the
// dialog's list.
constexpr Row kRows[] = {
    {zt::ztAmiPro, "AMI Pro"},
    {zt::ztAscii, "ASCII"},
    {zt::ztDbase, "DBase"},
    {zt::ztExcel, "Microsoft Excel (XLS)"},
    {zt::ztExcel5, "Microsoft Excel 5 (XLS)"},
    {zt::ztExe, "Program(EXE)"},
    {zt::ztGraphic, "Graphic (BMP, PCX, TIF, etc.)"},
    {zt::ztGrp, "Program Manager Group (GRP)"},
    {zt::ztLotus, "Lotus"},
    {zt::ztMci, "MCI Files (AVI, RMI, MID)"},
    {zt::ztWord, "Microsoft Word (DOC)"},
    {zt::ztWrite, "Microsoft Write (WRI)"},
    {zt::ztParadox, "Paradox"},
    {zt::ztPif, "Windows Program Information File (PIF)"},
    {zt::ztQaWindows, "Q&A for Windows (QAW)"},
    {zt::ztQuattroPro, "Quattro Pro for Windows"},
    {zt::ztQaDos, "Q&A for DOS (QW)"},
    {zt::ztTrueType, "TrueType Font (TTF)"},
    {zt::ztWave, "Windows Sound Files (WAV)"},
    {zt::ztWorksDb, "Microsoft Works Database (WDB)"},
    {zt::ztWorks3Db, "Microsoft Works 3 Database (WDB)"},
    {zt::ztLotusWk3, "Lotus(WK3)"},
    {zt::ztMetafile, "Windows Meta Files (WMF)"},
    {zt::ztWorks3, "ztFileTypeWPERF"},
    {zt::ztWordPerfect, "WordPerfect"},
    {zt::ztWordPerfect6, "WordPerfect 6"},
    {zt::ztWorks, "Microsoft Works Documents (WPS)"},
    {zt::ztZip, "ZIP Compressed File"},
};
// A row added or removed without changing kRows stops the build; otherwise the copying loop could
// read past the end or miss rows.
static_assert(std::size(kRows) == ForceFormatTable::kRows && zt::RowsNameKinds(kRows));
}  // namespace

void LoadForceFormats() {
    for (int i = 0; i < ForceFormatTable::kRows; ++i) {
        ForceFormats.Code[i] = kRows[i].kind;
        ForceFormats.Description[i] = kRows[i].description;
    }
}

}  // namespace core
