/*
 * Supplies the words a viewer window shows: a caption and Find rule for a file kind, and the
 * message for a load error or a missing viewer. Captions come from a constant table indexed
 * directly by the kind number, with the file's extension as the fallback outside the table. The
 * messages are picked or assembled from the code alone. Nothing here keeps state, so the functions
 * can be called in any order.
 */
#include "windows/picking/pick_texts.h"

#include <iterator>

#include "core/path_names.h"
#include "core/program_globals.h"
#include "modules/common/file_types.h"

namespace picking {

namespace {
// The kind repeats the row's own index, so that the build can check the order; lookups read just
// the caption and the Find flag.
struct Row {
    int kind;
    const char* caption;
    bool findable;
};

// Every kind but the last (ztGeneric), which is shown by its extension.
constexpr Row kCaptions[] = {
    {zt::ztAuto, "(Default) Automatic", false},
    {zt::ztAscii, "ASCII", true},
    {zt::ztHex, "Hex", false},
    {zt::ztGraphic, "Graphic (BMP, PCX, TIF, etc.)", false},
    {zt::ztIcon, "Icon (ICO)", false},
    {zt::ztWord, "Microsoft Word(DOC)", true},
    {zt::ztWordPerfect, "WordPerfect", true},
    {zt::ztAmiPro, "AMI Pro", true},
    {zt::ztDbase, "DBase", false},
    {zt::ztParadox, "Paradox", false},
    {zt::ztLotus, "Lotus", false},
    {zt::ztExcel, "Microsoft Excel(XLS)", false},
    {zt::ztLotusWk3, "Lotus (WK3)", false},
    {zt::ztZip, "ZIP Compressed File", false},
    {zt::ztLzh, "LZH Compressed File", false},
    {zt::ztQuattroPro, "Quattro Pro for Windows", false},
    {zt::ztWave, "Windows Sound Files (WAV)", false},
    {zt::ztMetafile, "Windows Meta Files (WMF)", false},
    {zt::ztQaWindows, "Q&A for Windows (QAW)", false},
    {zt::ztQaDos, "Q&A for DOS (QW)", false},
    {zt::ztWorks, "Microsoft Works Documents (WPS)", true},
    {zt::ztWorksDb, "Microsoft Works Database (WDB)", false},
    {zt::ztUnused, "(Unused)", false},
    {zt::ztWordPerfect6, "WordPerfect 6", true},
    {zt::ztWorks3, "Microsoft Works 3", true},
    {zt::ztExcel5, "Microsoft Excel 5 (XLS)", false},
    {zt::ztWorks3Db, "Microsoft Works 3 Database (WDB)", false},
    {zt::ztWrite, "Microsoft Write (WRI)", true},
    {zt::ztTrueType, "TrueType Font(TTF)", false},
    {zt::ztExe, "Program (EXE)", false},
    {zt::ztPif, "Windows Program Information File (PIF)", false},
    {zt::ztGrp, "Program Manager Group (GRP)", false},
    {zt::ztMci, "MCI Files(AVI, RMI, Mid)", false},
};
// CaptionForKind uses the kind as an index, so a missing or misplaced row would shift the captions
// after it. The size check ties the end of the table to ztMci.
static_assert(zt::RowsFollowKinds(kCaptions) && std::size(kCaptions) == zt::ztMci + 1);
}  // namespace

KindCaption CaptionForKind(long kind, const std::string& shownFileName) {
    // Negative kinds must fail before the table is indexed. Kind 5 gives the Word caption with
    // Find; kind 33, one past the last row, falls through to the extension.
    if (kind >= 0 && kind < static_cast<long>(std::size(kCaptions))) return {kCaptions[kind].caption, kCaptions[kind].findable};
    std::string name, directory, extension;
    core::ParsePathName(shownFileName, name, directory, extension);
    // A kind captioned by its extension never offers Find.
    return {extension, false};
}

std::string LoadErrorMessage(int code) {
    switch (code) {
        case 1:  // the typographic apostrophe, in the ANSI code page 1252
            // The hex escape ends at the t because that is no hex digit; a letter from a to f
            // there would be read as part of the escape.
            return "Can\x92t find display DLL  Display DLL for this file type is not in the path.";
        case 2: return "Can't create viewer window- Low resources";
        case 3: return "Can't view this file - format unknown or not supported";
        case 4: return "Can't view a sub-directory file";
        case 5: return "Coinitialize failed Library could not be loaded";
        case 6: return "Password protected  The file specified in FileName is a password protected file";
        case 259:
            return "File not found - please check your path and file name." + core::DoubleCRLF +
                   "Note:  If this is a network drive, the file may be in use by another user.";
        default: return "Undefined Error - contact technical support";
    }
}

// Kind 0 leaves the number out, so the text reads "filetype: ." while kind 3 reads "filetype: 3.".
std::string ViewerNotFoundMessage(int kind) {
    return "Can't find viewer DLL file for filetype: " + (kind ? std::to_string(kind) : std::string()) +
           ".  Please ensure that viewer files are in your path";
}

}  // namespace picking
