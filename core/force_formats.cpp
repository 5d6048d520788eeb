#include "core/force_formats.h"

namespace core {

ForceFormatTable ForceFormats;

namespace {
struct Row {
    int16_t code;
    const char* description;
};

constexpr Row kRows[ForceFormatTable::kRows] = {
    {7, "AMI Pro"},
    {1, "ASCII"},
    {8, "DBase"},
    {11, "Microsoft Excel (XLS)"},
    {25, "Microsoft Excel 5 (XLS)"},
    {29, "Program(EXE)"},
    {3, "Graphic (BMP, PCX, TIF, etc.)"},
    {31, "Program Manager Group (GRP)"},
    {10, "Lotus"},
    {32, "MCI Files (AVI, RMI, MID)"},
    {5, "Microsoft Word (DOC)"},
    {27, "Microsoft Write (WRI)"},
    {9, "Paradox"},
    {30, "Windows Program Information File (PIF)"},
    {18, "Q&A for Windows (QAW)"},
    {15, "Quattro Pro for Windows"},
    {19, "Q&A for DOS (QW)"},
    {28, "TrueType Font (TTF)"},
    {16, "Windows Sound Files (WAV)"},
    {21, "Microsoft Works Database (WDB)"},
    {26, "Microsoft Works 3 Database (WDB)"},
    {12, "Lotus(WK3)"},
    {17, "Windows Meta Files (WMF)"},
    {24, "ztFileTypeWPERF"},
    {6, "WordPerfect"},
    {23, "WordPerfect 6"},
    {20, "Microsoft Works Documents (WPS)"},
    {13, "ZIP Compressed File"},
};
}  // namespace

void LoadForceFormats() {
    for (int i = 0; i < ForceFormatTable::kRows; ++i) {
        ForceFormats.Code[i] = kRows[i].code;
        ForceFormats.Description[i] = kRows[i].description;
    }
}

}  // namespace core
